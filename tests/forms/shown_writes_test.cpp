#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace talmira {

namespace {

/// The folders of `src/` that hold no area's screens.
const QStringList layers = {"values", "database", "forms", "platform",
                            "ui",     "runtime",  "shell", "sample_winery"};

/// A screen whose shape is not a level: a dialog, a list, a picker, a panel or a tree.
const QRegularExpression showsOutsideALevel(
    R"((\bDialog |\bEntryList\b|\bSamplePanel\b|\bList list\b|\bList\(|\bPicker picker\b|\bSidePanel\b|\bParameterPanel\b|\bTree<))");
/// A statement that writes, or a procedure that writes a line that a screen showed.
const QRegularExpression writes(R"((^|[^.\w>])(update|insert|insertIfNew|removeWhere|pfixmuestra)\()");

} // namespace

// A level compares the record that it shows with what is stored as it writes, and says what follows another
// station's work (the conflicts walk and the declared rules walk see to that). Every other screen of the
// areas that writes stands here, with how it compares what it showed as it writes, or why what it writes was
// never shown: a new one found, or one listed that no longer writes, fails.
TEST(ShownWrites, EveryWriteOutsideALevelComparesWhatItShowedOrWritesNothingShown)
{
    const std::map<QString, QString> listed{
        {"cellar/container_copies.cpp", "copies of a model, each a new row"},
        {"cellar/container_editor.cpp",
         "the code's dialog compares the code that it showed and shows what is stored after another "
         "station's change (changedSinceShown); the editor writes through its level, whose hook renames the "
         "map's object"},
        {"cellar/legs.cpp", "a leg's row written back as it was just read, under its new levels"},
        {"cellar/plain_objects.cpp", "the text's dialog compares the text that it showed "
                                     "(changedSinceShown); a new object otherwise"},
        {"cellar/winery_editor.cpp", "the winery's level writes, and its hook renames the map's object"},
        {"samples/maturation_by_plot.cpp", "the terraces chosen for a new sample"},
        {"samples/quick_entry.cpp", "each line compared with what the list showed of it (measuredElsewhere)"},
        {"samples/sample_measurements.cpp",
         "each line, and the sample's analysis time, compared with what the list showed (measuredElsewhere)"},
        {"security/station_list.cpp",
         "the station's own login row, locked first; nothing shown is written over"},
        {"security/user_programs.cpp", "a new user, whose taken code is refused; a new password, never "
                                       "shown; rights copied or removed whole"},
        {"specifications/copy_stage.cpp", "lines copied into another stage, where one of the same key stays"},
        {"templates/interpreter.cpp", "a new order, made from a template's answers"},
    };

    const QString sources = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../src/");
    std::map<QString, bool> found;
    QDirIterator files(sources, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString name = path.mid(sources.size());
        if (layers.contains(name.section('/', 0, 0)))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        if (text.contains(showsOutsideALevel) && text.contains(writes))
            found[name] = true;
    }
    ASSERT_FALSE(found.empty()) << "no sources under " << sources.toStdString();

    for (const auto& [name, seen] : found)
        EXPECT_TRUE(listed.contains(name)) << name.toStdString()
                                           << " writes outside a level: compare what it showed as it writes, "
                                              "and list it here with how";
    for (const auto& [name, how] : listed) {
        EXPECT_FALSE(how.isEmpty());
        EXPECT_TRUE(found.contains(name)) << name.toStdString() << " no longer writes outside a level";
    }
}

} // namespace talmira
