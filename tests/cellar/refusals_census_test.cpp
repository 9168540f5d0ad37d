#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

namespace talmira {
namespace {

QString textOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// The sources whose refusals are walked: the bookings of wine, the orders' steps, the numberings and the
/// field parts.
bool isWalked(const QString& file)
{
    static const QStringList bookings = {
        "cellar/books.cpp",
        "cellar/consumption.cpp",
        "cellar/intake.cpp",
        "cellar/lots.cpp",
        "cellar/loss_booking.cpp",
        "cellar/outflow.cpp",
        "cellar/product_lots.cpp",
        "cellar/quantities.cpp",
        "cellar/racking_and_transfer.cpp",
        "cellar/undo.cpp",
        "cellar/wine_in_and_out.cpp",
        "companies/numbering.cpp",
        "companies/numerator_seed.cpp",
    };
    const auto isArea = [&file](const QString& area) {
        return file.startsWith(area + '/') && !file.startsWith(area + "/standins/");
    };
    return bookings.contains(file) || isArea("orders") || isArea("fieldwork");
}

/// What every test says, as one text.
QString everyTest()
{
    QString all;
    QDirIterator files(QT_TESTCASE_SOURCEDIR, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        all += textOf(files.next());
    return all;
}

/// Refusals that no way through a screen reaches, and why.
const std::map<QString, QString> unreachable = {
    {"Se esperaba una orden de trabajo, una muestra o un objeto seleccionado.",
     "every node of the progress tree stands for an order, a line, a sample or an object, and a failure that "
     "names no order is not shown"},
};

} // namespace

// Every sentence with which a booking of wine, an order's step, a numbering or a field part refuses, and
// every error that they record, is asserted by some test: by its words, up to the first value put into them,
// or by the error's name. A new refusal fails here until a test of its screen or its step expects it.
TEST(Refusals, EveryRefusalOfABookingAnOrdersStepANumberingOrAFieldPartIsAssertedByATest)
{
    // The sentence, where the source writes it out: refused, warned, or thrown as the cellar's refusal.
    static const QRegularExpression sentence(
        R"re((?:refuseIf\([^;]*?,\s*|refuse\(|warn\(|CellarRefusal\(\s*ErrorCode::\w+,\s*(?:QString\()?|\)\s*\+\s*)"((?:[^"\\]|\\.){6,})")re");
    static const QRegularExpression placeholder(R"re(%\d)re");
    static const QRegularExpression recorded(R"re(recordError\(\s*(?:ErrorCode::)?(\w+))re");
    static const QRegularExpression named(R"re(\{ErrorCode::(\w+),\s*"([^"]*)")re");
    const QString root = QDir(QT_TESTCASE_SOURCEDIR "/../src").absolutePath() + '/';
    const QString tests = everyTest();

    std::map<QString, QString> sentences; // the words as a test would meet them, and where
    std::map<QString, QString> codes;
    QDirIterator files(root, {"*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = QFileInfo(files.next()).absoluteFilePath();
        const QString name = QString(path).remove(root);
        if (!isWalked(name))
            continue;
        const QString text = textOf(path);
        for (const auto& match : sentence.globalMatch(text)) {
            // The longest stretch of the words between the values put into them.
            QString words;
            for (const QString& piece : match.captured(1).split(placeholder)) {
                if (piece.size() > words.size())
                    words = piece;
            }
            sentences[words] = name;
        }
        for (const auto& match : recorded.globalMatch(text))
            codes[match.captured(1)] = name;
    }
    ASSERT_GT(sentences.size(), 20U) << "the walk no longer reads the refusals of the sources";
    ASSERT_GT(codes.size(), 10U);

    for (const auto& [words, file] : sentences)
        EXPECT_TRUE(tests.contains(words) || unreachable.contains(words))
            << "src/" << file.toStdString() << " refuses with \"" << words.toStdString()
            << "\", which no test expects: add a test that meets it through "
               "its screen or its step, in the tests of its area";
    std::map<QString, QString> sentenceOf;
    for (const auto& match : named.globalMatch(textOf(root + "runtime/errors/error_recorder.cpp")))
        sentenceOf[match.captured(1)] = match.captured(2);
    for (const auto& [code, file] : codes) {
        if (!sentenceOf.contains(code))
            continue; // a code that the caller holds in a variable, named where it is chosen
        EXPECT_TRUE(tests.contains("ErrorCode::" + code) || tests.contains(sentenceOf[code]))
            << "src/" << file.toStdString() << " records " << code.toStdString() << " (\""
            << sentenceOf[code].toStdString()
            << "\"), which no test expects: add a test that meets it, in the tests of its area";
    }
}

} // namespace talmira
