#include "database/tables/security.h"
#include "forms/list.h"
#include "forms/transaction.h"
#include "gallery/gallery.h"
#include "shell/programs.h"
#include "support/screen_fixture.h"

#include <QDirIterator>
#include <QMessageBox>
#include <QRegularExpression>

#include <map>
#include <set>

namespace talmira {

namespace {

/// A way to a screen: what opens it, and what the user does then to bring it to the front.
struct WayIn {
    QString name;
    std::function<void()> open;
    std::function<void(ScreenDriver&)> pose = {};
    /// For the editor of a list's row: the list, and its action that opens the editor to delete the row.
    std::shared_ptr<const WayIn> list = {};
    QString deleteAction = {};
};

/// Every screen as the programs open it: each program that the menus name, as a menu option runs it, and each
/// screen of the gallery, where the editors that lists and pickers open are brought up as the user does.
std::vector<WayIn> waysIn()
{
    std::vector<WayIn> all;
    std::set<QString> named;
    for (const Row& option : from(OPCION).all()) {
        const QString program = option[OPCION.MenuOptPrg];
        if (isProgram(program) && named.insert(program.toLower()).second)
            all.push_back({program, [program] { runProgram(program); }});
    }
    for (const Exhibit& exhibit : exhibits())
        all.push_back({"picture " + exhibit.name, exhibit.open, exhibit.pose});
    return all;
}

/// The same opening, and then the action of its screen that opens the current row's editor.
WayIn editorOf(const WayIn& list, const QString& action, const QString& deleteAction)
{
    return {list.name + " > " + action, list.open,
            [list, action](ScreenDriver& screen) {
                if (list.pose)
                    list.pose(screen);
                screen.menu({"Acciones", action});
            },
            std::make_shared<const WayIn>(list), deleteAction};
}

/// "ESPOPER.SpecNro, ESPOPER.EtapCod"
QString columnsOf(const std::vector<Term>& columns)
{
    QStringList names;
    for (const Term& column : columns)
        names << column.table()->name() + '.' + column.name();
    return names.join(", ");
}

/// What the sources declare, as the walk names it: each delete refusal's columns and, where the source
/// writes it out, its description; each key range's column. A refusal handed on by a shape (a catalogue's
/// editor, the order's lines) is found where its columns are written.
struct DeclaredInSources {
    std::multiset<QString> refusals;
    std::multiset<QString> ranges;
};

DeclaredInSources declaredInSources()
{
    static const QRegularExpression refusal(
        R"re(refuseDeleteIfUsedBy\(\s*(\{[^}]*\}|[A-Z][A-Z0-9_]*\.\w+)\s*,\s*(?:"([^"]*)")?)re");
    static const QRegularExpression catalogueUses(R"re(\.usedBy\s*=\s*\{((?:\s*\{[^}]*\}\s*,?)*)\s*\})re");
    static const QRegularExpression use(R"re(\{\s*([A-Z][A-Z0-9_]*\.\w+)\s*,\s*(?:"([^"]*)")?)re");
    static const QRegularExpression lineUse(R"re(\breference\(\s*([A-Z][A-Z0-9_]*)\s*,\s*"([^"]*)")re");
    static const QRegularExpression rangedKey(
        R"re(\.key\(\s*"[^"]*"\s*,\s*([A-Z][A-Z0-9_]*\.\w+)\s*\)[^;]*\.within\()re");
    static const QRegularExpression blanks(R"re([\s{}]+)re");

    const auto declaration = [](QString columns, const QString& description) {
        columns = columns.replace(blanks, " ").trimmed().replace(" ,", ",");
        return description.isEmpty() ? columns : columns + ' ' + description;
    };
    DeclaredInSources found;
    QDirIterator files(QT_TESTCASE_SOURCEDIR "/../src", {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.fileName().contains("/forms/rules/") || !file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto& match : refusal.globalMatch(text))
            found.refusals.insert(declaration(match.captured(1), match.captured(2)));
        for (const auto& uses : catalogueUses.globalMatch(text)) {
            for (const auto& match : use.globalMatch(uses.captured(1)))
                found.refusals.insert(declaration(match.captured(1), match.captured(2)));
        }
        for (const auto& match : lineUse.globalMatch(text)) {
            const QString table = match.captured(1);
            found.refusals.insert(
                declaration(QString("%1.trabNro, %1.trabSNro, %1.TrabLin").arg(table), match.captured(2)));
        }
        for (const auto& match : rangedKey.globalMatch(text))
            found.ranges.insert(match.captured(1));
    }
    return found;
}

/// The message box in front, if any.
QMessageBox* boxInFront()
{
    return qobject_cast<QMessageBox*>(ScreenDriver::front());
}

/// A value for a key column that no row of its table holds, so that a row made for a test takes no other's
/// key.
Value freeValueOf(const Term& column)
{
    if (column.mask().isText())
        return QString("ZZZZZZZZZZ").left(std::max(column.mask().width, 1));
    return from(*column.table()).value(maximumOf(Expression<qint64>(column))) + 1;
}

/// What a level declares of its deletes, with the record that it shows, kept apart from the screen so that it
/// outlives it.
struct DeclaredDeletes {
    QString screen;
    const Table* table;
    Key key;
    std::vector<Level::DeleteRefusal> refusals;
};

/// "TVaried: CUAVAR.VariNro Bancal"
QString described(const QString& screen, const Level::DeleteRefusal& refusal)
{
    QStringList columns;
    for (const Term& column : refusal.columns)
        columns << column.table()->name() + '.' + column.name();
    return screen + ": " + columns.join(", ") + ' ' + refusal.description;
}

/// "TEmpresa: EmprNro 1 a 9"
QString described(const QString& screen, const Field& key)
{
    const Field::Range& range = *key.traits().range;
    return QString("%1: %2 %3 a %4")
        .arg(screen, key.term().name())
        .arg(range.lowest.toInteger())
        .arg(range.highest.toInteger());
}

DeclaredDeletes deletesOf(const Level& level)
{
    // A grid's rows are told apart from a record of the same screen name, as a catalogue's editor is from the
    // grid over the same table.
    const QString screen = Screen::active()->info().name + (level.isGrid() ? " (filas)" : "");
    return {screen, &level.table(), level.key(), level.deleteRefusals()};
}

/// The rows that refer to a record by one of its refusals.
Condition referring(const Level::DeleteRefusal& refusal, const Key& key)
{
    Condition refers;
    for (size_t place = 0; place < refusal.columns.size(); ++place)
        refers = refers && compare(refusal.columns[place], "=", key.at(place));
    return refers;
}

void removeReferences(const DeclaredDeletes& record)
{
    for (const Level::DeleteRefusal& refusal : record.refusals)
        removeWhere(*refusal.columns.front().table(), referring(refusal, record.key));
    commit();
}

/// A row that refers to the record by this refusal: a new one, of a key that no other row takes, or where the
/// table has no key left, such as that of a single row of settings, its first row.
void refer(const Level::DeleteRefusal& refusal, const Key& key)
{
    const Table& table = *refusal.columns.front().table();
    Row row(table);
    bool isNew = true;
    for (const Term& column : table.keys()) {
        const Value free = freeValueOf(column);
        isNew = isNew && column.mask().fits(free);
        row.setValue(column, free);
    }
    if (const std::vector<Row> stored = from(table).all(); !isNew && !stored.empty())
        row = stored.front();
    for (size_t place = 0; place < refusal.columns.size(); ++place)
        row.setValue(refusal.columns[place], key.at(place));
    if (isNew)
        insert(table, row);
    else
        update(table, row);
    commit();
}

/// The tables that refer to a record, kept as stored while its refusals are walked: the references that the
/// walk removes and makes, a settings row among them, are put back as they were for the screens after it.
class ReferencesKept {
public:
    explicit ReferencesKept(const std::vector<Level::DeleteRefusal>& refusals)
    {
        for (const Level::DeleteRefusal& refusal : refusals) {
            const Table* table = refusal.columns.front().table();
            if (!m_rows.contains(table))
                m_rows[table] = from(*table).all();
        }
    }
    ReferencesKept(const ReferencesKept&) = delete;

    ~ReferencesKept()
    {
        try {
            for (const auto& [table, rows] : m_rows) {
                removeWhere(*table, {});
                for (const Row& row : rows)
                    insert(*table, row);
            }
            commit();
        } catch (const std::exception& failure) {
            ADD_FAILURE() << "The references were not put back: " << failure.what();
        }
    }

private:
    std::map<const Table*, std::vector<Row>> m_rows;
};

void pressDelete(ScreenDriver& screen)
{
    screen.menu({"Acciones", "Eliminar"});
}

/// Answers no to the box in front. True when it was a question, as the delete of a record that nothing keeps
/// asks.
bool declineBox(ScreenDriver& screen)
{
    QMessageBox* box = boxInFront();
    if (!box)
        return false;
    const bool asks = box->button(QMessageBox::No) != nullptr;
    screen.answer(box->text(), Answer::No);
    return asks;
}

/// Walks the delete refusals and key ranges that the screens declare, from the declarations. Each way in runs
/// on the sample winery; the levels of the screen that it opens say what to try.
class DeclaredRules : public SampleWineryTest {
protected:
    /// The level of a screen that its walk tries: the one that the cursor is in as it opens, such as a stage
    /// below a specification that takes no input, or else the outermost.
    static Level* levelOf(Screen& opened)
    {
        auto* level = dynamic_cast<Level*>(&opened);
        if (auto* record = dynamic_cast<Transaction*>(&opened)) {
            for (Level* each = level; each; each = each->inner()) {
                if (!each->isGrid() && record->cursorIsIn(*each))
                    return each;
            }
        }
        return level;
    }

    static void dismissBoxes(ScreenDriver& screen)
    {
        for (int boxes = 0; boxes < 5 && boxInFront(); ++boxes)
            screen.answer(boxInFront()->text(), Answer::No);
    }

    /// Opens a way in, with what the user does then, and hands `walk` the screen in front, once no box of its
    /// opening stands in the way: those are answered no.
    static void whenOpen(const WayIn& opening, const std::function<void(ScreenDriver&, Screen&)>& walk)
    {
        auto screen = open(opening.open);
        if (opening.pose)
            opening.pose(screen);
        dismissBoxes(screen);
        if (screen.isOpen() && !boxInFront() && Screen::active())
            walk(screen, *Screen::active());
    }

    /// The same, for a screen over levels: the one that `levelOf` gives.
    static void withLevelOf(const WayIn& opening, const std::function<void(ScreenDriver&, Level&)>& walk)
    {
        whenOpen(opening, [&](ScreenDriver& screen, Screen& opened) {
            if (Level* level = levelOf(opened))
                walk(screen, *level);
        });
    }

    /// Types each value just outside a key field's declared range that its mask lets be typed, and expects
    /// its refusal.
    void tryKeyRanges(ScreenDriver& screen, const Level& level)
    {
        const QString name = Screen::active()->info().name;
        for (const Field& field : level.fields()) {
            const auto& range = field.traits().range;
            if (!field.traits().isKey || !range)
                continue;
            rangesDeclared.insert(described(name, field));
            if (!range->lowest.is<qint64>() || !range->highest.is<qint64>()) {
                ADD_FAILURE() << described(name, field).toStdString()
                              << ": only integer keys are typed outside";
                continue;
            }
            const std::pair<qint64, QString> outside[] = {
                {range->lowest.toInteger() - 1, range->belowRefusal},
                {range->highest.toInteger() + 1, range->aboveRefusal}};
            for (const auto& [value, refusal] : outside) {
                const Mask& mask = field.traits().mask;
                if (!mask.fits(value) || (value < 0 && !mask.sign))
                    continue; // no key can type it
                SCOPED_TRACE(field.term().name().toStdString() + " = " + std::to_string(value));
                screen.enter(field.term().name(), QString::number(value));
                screen.expectMessage(refusal);
                rangesWalked.insert(described(name, field));
                rangePlaces.insert({level.table().name() + '.' + field.term().name(), name});
            }
        }
    }

    /// Shows the level's stored record or row of this place, first to last. False when there is none there.
    static bool showRecord(ScreenDriver& screen, const Level& level, int place)
    {
        if (level.isGrid()) {
            const QString column = level.fields().front().traits().label;
            if (place >= int(screen.column(column).size()) - 1) // the blank row is no record
                return false;
            screen.clickCell(place, column);
        } else if (place == 0 && screen.mode() == "Modificar") {
            return true; // an editor opened on one record, as from a list or a picker
        } else {
            const QString move = place == 0 ? "Primero" : "Siguiente";
            if (!screen.menuEntries({"Ver"}).contains(move))
                return false;
            screen.menu({"Ver", move});
            if (boxInFront()) { // past the last record
                screen.expectMessage(boxInFront()->text());
                return false;
            }
        }
        return screen.mode() == "Modificar";
    }

    /// Brings to the screen a stored record of the level that nothing else keeps from being deleted: with its
    /// references gone, the delete asks its question, which is answered no. False when there is none among
    /// the first few.
    static bool showDeletableRecord(ScreenDriver& screen, Level& level)
    {
        for (int place = 0; place < 8 && showRecord(screen, level, place); ++place) {
            removeReferences(deletesOf(level));
            pressDelete(screen);
            if (!boxInFront())
                return false; // a screen that does not delete in this mode
            if (declineBox(screen))
                return true;
        }
        return false;
    }

    /// For each refusal in turn, a row that refers to the record: `tryDelete` expects the refusal's text, and
    /// the record stays stored.
    void tryEachRefusal(const DeclaredDeletes& record, const std::function<void(const QString&)>& tryDelete)
    {
        for (const Level::DeleteRefusal& refusal : record.refusals) {
            SCOPED_TRACE(refusal.description.toStdString());
            refer(refusal, record.key);
            tryDelete(inUseRefusal(refusal.description));
            EXPECT_EQ(committed(record.table->keys(), hasKey(*record.table, record.key)).size(), 1u);
            removeReferences(record);
            refusalsWalked.insert(described(record.screen, refusal));
            refusalPlaces.insert({columnsOf(refusal.columns) + ' ' + refusal.description,
                                  record.screen + ' ' + record.table->name()});
        }
    }

    /// A program that asks for its record with a picker and deletes it as its screen opens: the picker's
    /// first record is chosen, and `atDelete` gets what the delete says, with the screen behind it.
    /// What the user does on the screen that a way opens to bring up a record to delete. False when it does
    /// not fit that screen.
    using Trigger = std::function<bool(ScreenDriver&, Screen&)>;

    /// A picker's choice of its first record, as the programs that delete what is picked take it.
    static bool choose(ScreenDriver& screen, Screen& opened)
    {
        if (!dynamic_cast<Picker*>(&opened))
            return false;
        screen.press("Alt+C");
        return true;
    }

    /// A list's action on its first row, such as "eliminar".
    static Trigger listAction(const QString& action)
    {
        return [action](ScreenDriver& screen, Screen&) {
            screen.menu({"Acciones", action});
            return true;
        };
    }

    /// A screen that, once triggered, opens a record in the delete mode and asks at once: `atDelete` gets
    /// what the delete says, with the screen behind it.
    static bool triggerDelete(const WayIn& program, const Trigger& trigger,
                              const std::function<void(ScreenDriver&, Level&)>& atDelete)
    {
        bool done = false;
        whenOpen(program, [&](ScreenDriver& screen, Screen& opened) {
            if (!trigger(screen, opened))
                return;
            auto* record = dynamic_cast<RecordForm*>(Screen::active());
            if (!record || record->fixedMode() != Mode::Delete || !boxInFront()) {
                dismissBoxes(screen); // such as what an empty list says of the row that it lacks
                return;
            }
            atDelete(screen, *record);
            done = true;
        });
        return done;
    }

    /// What the screens declare, and what of it the walk has tried, as `described`.
    std::set<QString> refusalsDeclared, refusalsWalked, rangesDeclared, rangesWalked;
    /// Each declaration walked, as the sources name it, with the screen and level that walked it.
    std::set<std::pair<QString, QString>> refusalPlaces, rangePlaces;

    /// Each declaration in the sources is walked on as many screens as it is written in.
    static void expectWalked(const std::multiset<QString>& declared,
                             const std::set<std::pair<QString, QString>>& walked)
    {
        for (auto each = declared.begin(); each != declared.end(); each = declared.upper_bound(*each)) {
            const size_t places = std::ranges::count_if(walked, [&](const auto& place) {
                return place.first == *each || place.first.startsWith(*each + ' ');
            });
            EXPECT_GE(places, declared.count(*each))
                << each->toStdString() << ": declared " << declared.count(*each) << " times, walked on "
                << places << " screens";
        }
    }

    void declare(const DeclaredDeletes& record)
    {
        for (const Level::DeleteRefusal& refusal : record.refusals)
            refusalsDeclared.insert(described(record.screen, refusal));
    }

    void walkDeletes(ScreenDriver& screen, Level& level)
    {
        if (auto* record = dynamic_cast<RecordForm*>(&level); record && record->fixedMode() == Mode::Display)
            return; // a screen that only shows

        declare(deletesOf(level));
        const ReferencesKept kept(level.deleteRefusals());
        if (level.deleteRefusals().empty() || !showDeletableRecord(screen, level))
            return;
        tryEachRefusal(deletesOf(level), [&](const QString& refusal) {
            pressDelete(screen);
            screen.expectMessage(refusal);
        });
    }

    /// The refusals of a grid inside the record, on the first record that has rows in it.
    void walkInnerDeletes(ScreenDriver& screen, Level& record)
    {
        Level& rows = *record.inner();
        declare(deletesOf(rows));
        const ReferencesKept kept(rows.deleteRefusals());
        for (int place = 0; place < 8 && showRecord(screen, record, place); ++place) {
            if (rows.rowCount() < 2)
                continue;
            if (showDeletableRecord(screen, rows)) {
                tryEachRefusal(deletesOf(rows), [&](const QString& refusal) {
                    pressDelete(screen);
                    screen.expectMessage(refusal);
                });
            }
            return;
        }
    }

    void walkTriggeredDelete(const WayIn& program, const Trigger& trigger)
    {
        std::optional<DeclaredDeletes> record;
        const bool deletes = triggerDelete(program, trigger, [&](ScreenDriver& screen, Level& level) {
            record = deletesOf(level);
            declineBox(screen);
        });
        if (!deletes || record->refusals.empty())
            return;
        declare(*record);
        const ReferencesKept kept(record->refusals);
        removeReferences(*record);
        bool asks = false;
        triggerDelete(program, trigger, [&](ScreenDriver& screen, Level&) { asks = declineBox(screen); });
        if (!asks)
            return;
        tryEachRefusal(*record, [&](const QString& refusal) {
            EXPECT_TRUE(triggerDelete(program, trigger, [&](ScreenDriver& screen, Level& level) {
                EXPECT_EQ(level.key(), record->key);
                screen.expectMessage(refusal);
            }));
        });
    }
};

} // namespace

// A screen that declares a delete refusal or a key range is walked through it by declaring it, however it is
// opened: from a menu, from a list's row, from a picker's editor. A refusal whose rule was dropped, a range
// no longer held, or a declaration that no opened screen reached fails here. Each level opened that may write
// says what follows another station's work, for no answer is taken for granted.
TEST_F(DeclaredRules, EveryDeclaredDeleteRefusalAndKeyRangeHoldsAndEveryWriterAnswersAConflict)
{
    std::vector<WayIn> ways = waysIn();
    std::set<QString> tried;
    std::set<QString> silentOnConflict;
    for (size_t place = 0; place < ways.size(); ++place) {
        const WayIn program = ways[place];
        if (!tried.insert(program.name).second)
            continue;
        SCOPED_TRACE(program.name.toStdString());
        bool triedRanges = false;
        bool picks = false;
        bool innerRefuses = false;
        std::optional<DeclaredDeletes> shown;
        whenOpen(program, [&](ScreenDriver& screen, Screen& opened) {
            picks = dynamic_cast<Picker*>(&opened) != nullptr;
            // The editor that a list or a picker opens on its row is walked in turn.
            if (dynamic_cast<List*>(&opened) && !program.list && screen.menuEntries().contains("Acciones")) {
                QString modify, erase;
                for (const QString& action : screen.menuEntries({"Acciones"})) {
                    if (action.compare("modificar", Qt::CaseInsensitive) == 0)
                        modify = action;
                    if (action.compare("eliminar", Qt::CaseInsensitive) == 0)
                        erase = action;
                }
                if (!modify.isEmpty())
                    ways.push_back(editorOf(program, modify, erase));
            }
            for (Level* each = dynamic_cast<Level*>(&opened); each; each = each->inner()) {
                if (!each->isViewOnly() && !each->declaresAfterConflict())
                    silentOnConflict.insert(program.name + ": " + each->table().name());
            }
            Level* level = levelOf(opened);
            if (!level)
                return;
            shown = deletesOf(*level);
            const Level* inner = level->inner();
            innerRefuses = inner && inner->isGrid() && !inner->deleteRefusals().empty();
            const size_t before = rangesWalked.size();
            tryKeyRanges(screen, *level);
            triedRanges = rangesWalked.size() > before;
            if (!triedRanges)
                walkDeletes(screen, *level);
        });
        // The refused values stand in the key: the deletes start on the screen afresh.
        if (triedRanges)
            withLevelOf(program, [&](ScreenDriver& screen, Level& level) { walkDeletes(screen, level); });
        // The record's own walk has removed what referred to it, its inner rows among them.
        if (innerRefuses)
            withLevelOf(program,
                        [&](ScreenDriver& screen, Level& level) { walkInnerDeletes(screen, level); });
        if (picks)
            walkTriggeredDelete(program, choose);
        // An editor that a list opens to change a row may not delete there: the list's own action opens it to
        // delete. Only then is that action tried, for a list may also delete a row at once, without an
        // editor.
        if (shown && program.list && !program.deleteAction.isEmpty()
            && std::ranges::any_of(shown->refusals, [&](const Level::DeleteRefusal& refusal) {
                   return !refusalsWalked.contains(described(shown->screen, refusal));
               }))
            walkTriggeredDelete(*program.list, listAction(program.deleteAction));
    }
    // Each one declared is walked: by one of the ways in, where several open a screen in modes of which not
    // all delete. A screen that only shows deletes nothing.
    EXPECT_EQ(refusalsWalked, refusalsDeclared);
    EXPECT_EQ(rangesWalked, rangesDeclared);
    EXPECT_EQ(silentOnConflict, std::set<QString>());

    // None is left out: every declaration written in the sources was reached and walked, on as many screens
    // as it is written for.
    const DeclaredInSources sources = declaredInSources();
    ASSERT_FALSE(sources.refusals.empty());
    ASSERT_FALSE(sources.ranges.empty());
    expectWalked(sources.refusals, refusalPlaces);
    expectWalked(sources.ranges, rangePlaces);

    // The walk can try only what is declared: these stay declared, so that one dropped or changed shows here.
    // A new screen's need no line to be walked.
    const QString kept[] = {
        "TAnalisis: ESPOPER.SpecOper Análisis/corrección en especif",
        "TAnalisis: LOTANA.OperCod Registro de análisis de lote",
        "TAnalisis: MUESLI.OperCod Línea de la muestra",
        "TAnalisis: OPVDETER.OperCod Valor Predeterminado",
        "TAnalisis: PLALIN.OperCod Línea de Planilla",
        "TAnalisis: TFAENAS.trabFaena Faenas de orden de trabajo",
        "TAnalisis: TLINEAS.trabOper Línea de orden de trabajo",
        "TCausas: MERMAS.mermcod Merma o venta",
        "TCorrecciones: ESPOPER.SpecOper Análisis/corrección en especif",
        "TCorrecciones: LOTANA.OperCod Registro de análisis de lote",
        "TCorrecciones: MUESLI.OperCod Línea de la muestra",
        "TCorrecciones: OPVDETER.OperCod Valor Predeterminado",
        "TCorrecciones: PLALIN.OperCod Línea de Planilla",
        "TCorrecciones: TFAENAS.trabFaena Faenas de orden de trabajo",
        "TCorrecciones: TLINEAS.trabOper Línea de orden de trabajo",
        "TCuadros: CUADCAMP.VitiNro, CUADCAMP.CuadNro Datos de parcela por campaña",
        "TCuadros: CUAVAR.VitiNro, CUAVAR.CuadNro Bancal",
        "TEspAnCo (filas): ESPRANG.SpecNro, ESPRANG.EtapCod, ESPRANG.SpecOper Rangos de análisis en especifi",
        "TEspAnCo: ESPOPER.SpecNro, ESPOPER.EtapCod Análisis/corrección en especif",
        "TEspEtap (filas): ESPOPER.SpecNro, ESPOPER.EtapCod Análisis/corrección en especif",
        "TEspecificacion: ESPETAP.SpecNro Etapa en especificación",
        "TEspecificacion: PREFCAMP.CPrfSpecNr Preferencias de campo",
        "TEspecificacion: PREFEREN.PrfDefaSpe Preferencias de Orvenda",
        "TEspecificacion: PRODUCTO.SpecNro Producto/materia auxiliar",
        "TEspecificacion: TIPOVINO.TVinSpec TipoVino",
        "TFaenas: ESPOPER.SpecOper Análisis/corrección en especif",
        "TFaenas: LOTANA.OperCod Registro de análisis de lote",
        "TFaenas: MUESLI.OperCod Línea de la muestra",
        "TFaenas: OPVDETER.OperCod Valor Predeterminado",
        "TFaenas: PLALIN.OperCod Línea de Planilla",
        "TFaenas: TFAENAS.trabFaena Faenas de orden de trabajo",
        "TFaenas: TLINEAS.trabOper Línea de orden de trabajo",
        "TFamilias (filas): PRODUCTO.FamiCod1, PRODUCTO.SFamCod1 Producto",
        "TFamilias: PRODUCTO.FamiCod1 Producto",
        "TFamilias: SUBFAM.FamiCod Subtipo",
        "TGrpViti: VITICU.GrpVitiNro Viticultor",
        "TLaboratorios: MUESTRAS.LaboNro Muestras",
        "TMadura: MUESLI.muesNro Línea de la muestra",
        "TMadura: MUESMAD.muesNro Bancales de muestra de madurac",
        "TMaquinas: TRABMAQH.MqCod Máquina en parte de trabajo",
        "TMatAux: LOTES.ElabNro Lote",
        "TMatAux: OPERA.OperProd Operación",
        "TMedidas (filas): DEPOSITO.PileMed Recipiente",
        "TMedidas (filas): LOTES.LoteMed Lote",
        "TMedidas (filas): OPERA.OperMedCod Operación",
        "TMedidas (filas): PRODUCTO.Cod_medida Producto",
        "TMenus2 (filas): RIGHTS.MenuCod, RIGHTS.MenuOpt Permisos",
        "TMenus2: OPCION.MenuCod Opciones",
        "TMenus3 (filas): RIGHTS.MenuCod, RIGHTS.MenuOpt Permisos",
        "TMenus3: OPCION.MenuCod Opciones",
        "TMovimientos: ESPOPER.SpecOper Análisis/corrección en especif",
        "TMovimientos: LOTANA.OperCod Registro de análisis de lote",
        "TMovimientos: MUESLI.OperCod Línea de la muestra",
        "TMovimientos: OPVDETER.OperCod Valor Predeterminado",
        "TMovimientos: PLALIN.OperCod Línea de Planilla",
        "TMovimientos: TFAENAS.trabFaena Faenas de orden de trabajo",
        "TMovimientos: TLINEAS.trabOper Línea de orden de trabajo",
        "TOperarios: TRABHORA.PersCod Horas de operario en parte de trabajo",
        "TOperarios: TRABOPEH.PersCod Operario en parte de trabajo",
        "TOrden (filas): LOTRES.trabNro, LOTRES.trabSNro, LOTRES.TrabLin Reserva de lote",
        "TOrden (filas): REGCOSTE.trabNro, REGCOSTE.trabSNro, REGCOSTE.TrabLin Registro de costes",
        "TOrden (filas): STOCKP.trabNro, STOCKP.trabSNro, STOCKP.TrabLin Registro de movimiento de prod",
        "TOrden (filas): STOCKV.trabNro, STOCKV.trabSNro, STOCKV.TrabLin Registro de movimiento de vasi",
        "TOrden (filas): TMOVIM.trabNro, TMOVIM.trabSNro, TMOVIM.TrabLin Movimiento en Orden de Trabajo",
        "TOrden (filas): TOBJETOS.trabNro, TOBJETOS.trabSNro, TOBJETOS.TrabLin Objetos de la Orden de "
        "Trabajo",
        "TOrden (filas): TRABCONS.trabNro, TRABCONS.trabSNro, TRABCONS.TrabLin Consumo de materia auxiliar "
        "en",
        "TOrden (filas): TRABLIOB.trabNro, TRABLIOB.trabSNro, TRABLIOB.TrabLin Objeto en línea de trabajo de",
        "TOrden (filas): TRABMAQH.trabNro, TRABMAQH.trabSNro, TRABMAQH.TrabLin Horas de máquina en "
        "orden/part",
        "TOrden (filas): TRABOBJC.trabNro, TRABOBJC.trabSNro, TRABOBJC.TrabLin Objeto para costos de trabajo",
        "TOrden (filas): TRABOPEH.trabNro, TRABOPEH.trabSNro, TRABOPEH.TrabLin Horas de operario en "
        "orden/par",
        "TOrden (filas): TTRANSF.trabNro, TTRANSF.trabSNro, TTRANSF.TrabLin Transformación de objeto",
        "TOrden (filas): TTRASLA.trabNro, TTRASLA.trabSNro, TTRASLA.TrabLin Movimiento de vasija",
        "TPlantilla: ESPRANG.trabTipoC Rangos de análisis en especifi",
        "TPlantilla: ESPRANG.trabTipoD Rangos de análisis en especifi",
        "TPlantilla: PLALIN.TempCod Línea de Planilla",
        "TPlantilla: TRABAJOS.TempCod Orden de trabajo",
        "TProductos: LOTES.ElabNro Lote",
        "TProductos: OPERA.OperProd Operación",
        "TRazRes (filas): LOTRES.ResNro Reserva de lote",
        "TRazRes (filas): PREFEREN.PrfResNro Preferencias de Orvenda",
        "TRazRes: LOTRES.ResNro Reserva de lote",
        "TRazRes: PREFEREN.PrfResNro Preferencias de Orvenda",
        "TSuelos (filas): CUADROS.SuelNro Parcela",
        "TSuperTipo: PRODUCTO.STipoNro Producto",
        "TVaried: ALCAEXP.AlcAVariNr Cabezal ALC / AEXP",
        "TVaried: CUAVAR.VariNro Bancal",
        "TVitiCu: CONVINCI.VitiCiu Contratos-Vinos-Cius",
        "TVitiCu: CUADROS.VitiNro Parcela",
        "TVitiCu: LOTES.VitiNro Lote",
        "TVitiCu: VIAJES.VitiNro Viaje de ingreso",
        "WCuadrillas (filas): PERSONAS.PersCdrNro Operario",
        "WCuadrillas (filas): TRABCUAD.CdrNro Cuadrilla en parte de trabajo",
        "WEtapas (filas): ESPETAP.EtapCod Etapa en especificación",
        "TEmpresa: EmprNro 1 a 9",
        "TLaboratorios: LaboNro 1 a 999",
    };
    for (const QString& declaration : kept)
        EXPECT_TRUE(refusalsDeclared.contains(declaration) || rangesDeclared.contains(declaration))
            << declaration.toStdString();
}

} // namespace talmira
