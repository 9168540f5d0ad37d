#include "companies/programs.h"
#include "fieldwork/programs.h"
#include "forms/list.h"
#include "forms/transaction.h"
#include "losses/programs.h"
#include "mapconsole/programs.h"
#include "operations/programs.h"
#include "orders/programs.h"
#include "products/programs.h"
#include "samples/programs.h"
#include "security/programs.h"
#include "settings/programs.h"
#include "shell/programs.h"
#include "stock/programs.h"
#include "support/screen_fixture.h"
#include "templates/programs.h"
#include "vineyard/programs.h"

#include <QMessageBox>

#include <set>

namespace talmira {

namespace {

/// Every program that a menu option may name: the areas' and the shell's.
Programs registry()
{
    Programs all = shellPrograms();
    for (const Programs& area :
         {companyPrograms(), vineyardPrograms(), stockPrograms(), productPrograms(), operationPrograms(),
          orderPrograms(), mapConsolePrograms(), samplePrograms(), templatePrograms(), settingsPrograms(),
          securityPrograms(), lossPrograms(), fieldworkPrograms()})
        all.insert(all.end(), area.begin(), area.end());
    return all;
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
    return {Screen::active()->info().name, &level.table(), level.key(), level.deleteRefusals()};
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

/// Walks the delete refusals and key ranges that the screens of the registry declare, from the declarations.
/// Each program runs on the sample winery; the levels of the screen that it opens say what to try.
class DeclaredRules : public SampleWineryTest {
protected:
    /// Runs a program and hands `walk` the screen that it opens, once no box of its opening stands in the
    /// way: those are answered no.
    static void whenOpen(const Program& program, const std::function<void(ScreenDriver&, Screen&)>& walk)
    {
        auto screen = open(program.run);
        for (int boxes = 0; boxes < 5 && boxInFront(); ++boxes)
            screen.answer(boxInFront()->text(), Answer::No);
        if (screen.isOpen() && !boxInFront() && Screen::active())
            walk(screen, *Screen::active());
    }

    /// The same, for a program whose screen is over levels: its outermost one.
    static void withLevelOf(const Program& program, const std::function<void(ScreenDriver&, Level&)>& walk)
    {
        whenOpen(program, [&](ScreenDriver& screen, Screen& opened) {
            if (auto* level = dynamic_cast<Level*>(&opened))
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
        }
    }

    /// A program that asks for its record with a picker and deletes it as its screen opens: the picker's
    /// first record is chosen, and `atDelete` gets what the delete says, with the screen behind it.
    static bool pickAndDelete(const Program& program,
                              const std::function<void(ScreenDriver&, Level&)>& atDelete)
    {
        bool done = false;
        whenOpen(program, [&](ScreenDriver& screen, Screen& opened) {
            if (!dynamic_cast<Picker*>(&opened))
                return;
            screen.press("Alt+C");
            auto* record = dynamic_cast<RecordForm*>(Screen::active());
            if (!record || record->fixedMode() != Mode::Delete || !boxInFront())
                return;
            atDelete(screen, *record);
            done = true;
        });
        return done;
    }

    /// What the screens declare, and what of it the walk has tried, as `described`.
    std::set<QString> refusalsDeclared, refusalsWalked, rangesDeclared, rangesWalked;

    void declare(const DeclaredDeletes& record)
    {
        for (const Level::DeleteRefusal& refusal : record.refusals)
            refusalsDeclared.insert(described(record.screen, refusal));
    }

    void walkDeletes(ScreenDriver& screen, Level& level)
    {
        declare(deletesOf(level));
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

    void walkPickedDelete(const Program& program)
    {
        std::optional<DeclaredDeletes> record;
        const bool deletes = pickAndDelete(program, [&](ScreenDriver& screen, Level& level) {
            record = deletesOf(level);
            declineBox(screen);
        });
        if (!deletes || record->refusals.empty())
            return;
        declare(*record);
        removeReferences(*record);
        bool asks = false;
        pickAndDelete(program, [&](ScreenDriver& screen, Level&) { asks = declineBox(screen); });
        if (!asks)
            return;
        tryEachRefusal(*record, [&](const QString& refusal) {
            EXPECT_TRUE(pickAndDelete(program, [&](ScreenDriver& screen, Level& level) {
                EXPECT_EQ(level.key(), record->key);
                screen.expectMessage(refusal);
            }));
        });
    }
};

} // namespace

// A screen of the registry that declares a delete refusal or a key range is walked through it by declaring
// it: a refusal whose rule was dropped, or a range no longer held, fails here.
TEST_F(DeclaredRules, EveryDeleteRefusalAndKeyRangeOfTheRegistrysScreensHolds)
{
    for (const Program& program : registry()) {
        SCOPED_TRACE(program.name.toStdString());
        bool triedRanges = false;
        bool picks = false;
        bool innerRefuses = false;
        whenOpen(program, [&](ScreenDriver& screen, Screen& opened) {
            picks = dynamic_cast<Picker*>(&opened) != nullptr;
            auto* level = dynamic_cast<Level*>(&opened);
            if (!level)
                return;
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
            walkPickedDelete(program);
    }
    // Each one declared is walked: by one of the programs, where several open a screen in modes of which
    // not all delete.
    EXPECT_EQ(refusalsWalked, refusalsDeclared);
    EXPECT_EQ(rangesWalked, rangesDeclared);

    // The walk can try only what is declared: these stay declared, so that one dropped or changed shows here.
    // A new screen's need no line to be walked.
    const QString kept[] = {
        "TFamilias: PRODUCTO.FamiCod1 Producto",
        "TFamilias: PRODUCTO.FamiCod1, PRODUCTO.SFamCod1 Producto",
        "TFamilias: SUBFAM.FamiCod Subtipo",
        "TLaboratorios: MUESTRAS.LaboNro Muestras",
        "TMedidas: DEPOSITO.PileMed Recipiente",
        "TMedidas: LOTES.LoteMed Lote",
        "TMedidas: OPERA.OperMedCod Operación",
        "TMedidas: PRODUCTO.Cod_medida Producto",
        "TRazRes: LOTRES.ResNro Reserva de lote",
        "TRazRes: PREFEREN.PrfResNro Preferencias de Orvenda",
        "TSuelos: CUADROS.SuelNro Parcela",
        "TVaried: ALCAEXP.AlcAVariNr Cabezal ALC / AEXP",
        "TVaried: CUAVAR.VariNro Bancal",
        "WCuadrillas: PERSONAS.PersCdrNro Operario",
        "WCuadrillas: TRABCUAD.CdrNro Cuadrilla en parte de trabajo",
        "WEtapas: ESPETAP.EtapCod Etapa en especificación",
        "TEmpresa: EmprNro 1 a 9",
        "TLaboratorios: LaboNro 1 a 999",
    };
    for (const QString& declaration : kept)
        EXPECT_TRUE(refusalsDeclared.contains(declaration) || rangesDeclared.contains(declaration))
            << declaration.toStdString();
}

} // namespace talmira
