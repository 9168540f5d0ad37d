/*
 * Sets two stations against each other: this one types into a screen while another locks, changes,
 * removes or adds the same record, and the message, the text and mode shown and the values stored
 * are then checked. The main test is driven by a table of Writer rows, which tell it how to store
 * a record, open its screen and type over it, and what the screen declares that it does after a
 * conflict. The fixture commits the rows that the screens refer to, and a walked case removes its
 * own record before the next begins. Shorter tests follow single paths, such as typing after a
 * refusal or a record held before its screen opens.
 */
#include "cellar/programs.h"
#include "companies/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/companies.h"
#include "database/tables/fieldwork.h"
#include "database/tables/losses.h"
#include "database/tables/operations.h"
#include "database/tables/orders.h"
#include "database/tables/products.h"
#include "database/tables/samples.h"
#include "database/tables/security.h"
#include "database/tables/settings.h"
#include "database/tables/specifications.h"
#include "database/tables/templates.h"
#include "database/tables/vineyard.h"
#include "fieldwork/programs.h"
#include "forms/rules/level.h"
#include "operations/programs.h"
#include "orders/order_states.h"
#include "orders/programs.h"
#include "products/programs.h"
#include "samples/programs.h"
#include "security/programs.h"
#include "settings/programs.h"
#include "shell/programs.h"
#include "specifications/programs.h"
#include "stock/programs.h"
#include "support/screen_fixture.h"
#include "templates/programs.h"
#include "vineyard/programs.h"

namespace talmira {

namespace {

// Three different values, so that a check can tell from the text alone who wrote it: TECLEADO
// comes from this screen, GUARDADO was there before and AJENO is the other station's.
const QString typed = "TECLEADO", before = "GUARDADO", theirs = "AJENO";
/// The column that a screen's text is written to, of text or of numbers.
struct Text {
    // The function keeps a reference to the column, so the column must outlive the Text, as those
    // of the table objects do. The constructor is not explicit, which is what lets a row simply
    // say .text = VITICU.VitiNom.
    Text(const Column<QString>& column)
        : term(column), to([&column](const QString& value) { return Assignment(column, value); })
    {
    }
    // For a column of numbers the text is converted as it is written, so "17" is stored as 17.
    // Text that is not a number would become 0 without a word, so a row over such a column has to
    // give digits in its texts.
    Text(const Column<int>& column)
        : term(column), to([&column](const QString& value) { return Assignment(column, value.toInt()); })
    {
    }

    // Serves to read the column, where the function below it serves to write it. Both speak of the
    // one column by which a screen is judged.
    Term term;
    std::function<Assignment(const QString&)> to;
};

/// What a screen shows of its record: typed on this station, stored before, and stored by another.
struct Texts {
    // The order counts, since the main test unpacks the three by position. They differ from one
    // another except where the text is the record's own key, as with FT, and there is no second
    // value to tell apart.
    QString typed, before, theirs;
};

/// Texts for a column of numbers.
const Texts numbers{"17", "18", "19"};
/// Texts for a column of template codes.
const Texts templates{"PT1", "PT2", "PT3"};
/// Texts for a column of operation codes.
const Texts operations{"X1", "X2", "X3"};

/// A screen that writes, as a second station meets it: how it shows the record of a number, with a text, and
/// what it declares that it does after another station's work refused its write.
struct Writer {
    QString name;
    const Table& table;
    Text text;
    // Has to pick out one record and no more: the other station changes and removes by it, the
    // checks read the first row that it finds, and the clean-up after a case deletes whatever it
    // matches.
    std::function<Condition(int number)> record;
    /// Stores the record of a number with a text, as any station would.
    std::function<void(int number, const QString& text)> store;
    /// The screen on the stored record of a number, or on a new one with that number, in its own mode; `fill`
    /// then brings the record and types the text over it.
    std::function<void(int number, bool isNew)> program;
    // Leaves the typing unconfirmed. The other station acts after it and the confirm comes last,
    // so a fill that wrote the record itself would leave no conflict to meet.
    std::function<void(ScreenDriver&, int number, bool isNew)> fill;
    /// The text typed, as the screen shows it.
    QString field;
    // What the screen is held to. The main test asks it for the answer to the conflict at hand and
    // chooses its checks by that answer.
    AfterConflict declared;
    /// What the confirm after the record's removal says, where it is not "<TABLE> fue modificada.".
    QString goneRefusal;
    /// What the field shows of a record removed elsewhere, where a new record has a value there.
    std::optional<QString> goneShown = {};
    /// The caller gives the mode: a new record's key that is stored is refused, never shown, and a record to
    /// change that is gone is never stored again.
    bool modeIsTheCallers = false;
    // When set, the text is read from the cell at the cursor's row, in the column that `field`
    // names, and what is shown is compared without the mode.
    bool isGrid = false;
    /// The screen shows no mode.
    bool showsNoMode = false;
    /// The cases that the screen never meets, each with the reason.
    std::map<Conflict, QString> notMet = {};
    /// The cases that the screen meets otherwise on SQLite, each with the reason.
    std::map<Conflict, QString> otherwiseOnSqlite = {};
    /// Why, on SQLite, no other station can write while this screen is open; empty where one can.
    QString holdsTheFileOnSqlite = {};
    // Plain text unless the row says otherwise. A column of numbers or codes needs three values
    // that it can hold; those in `templates` and `operations` name rows that the fixture stores.
    Texts texts = {typed, before, theirs};
};

/// The winery's preferences, with what they name and one value more, in place of the row that the database
/// starts with.
void storePreferences(const Assignment& value)
{
    // Taken out first, so that the insert below does not meet its own key when the preferences are
    // stored again in a later case.
    removeWhere(PREFEREN, PREFEREN.prefCod == 0);
    Row row(PREFEREN);
    // The value comes last, so it would win over a fixed one that named the same column. The
    // numbers are keys of rows that the fixture stores, such as 50 for the loss cause, the reserve
    // reason, the container and the super type, and 70 for the specification.
    for (const Assignment& named : {Assignment(PREFEREN.prefCod, 0), Assignment(PREFEREN.PrfMermCod, 50),
                                    Assignment(PREFEREN.PrfAjusCod, 50), Assignment(PREFEREN.PrfUnVoDep, 1),
                                    Assignment(PREFEREN.PrfUnVoVas, 1), Assignment(PREFEREN.PrfUnVoTot, 1),
                                    Assignment(PREFEREN.PrfResNro, 50), Assignment(PREFEREN.PrfBodeCom, 1),
                                    Assignment(PREFEREN.PrfDepoCom, 50), Assignment(PREFEREN.PrfSuperTi, 50),
                                    Assignment(PREFEREN.PrfDefaSpe, 70), value})
        row.setValue(named.term, named.value);
    // Left uncommitted: whoever wants the other station to see the row has to commit after the
    // call.
    insert(PREFEREN, row);
}

/// Why a grid under a header is walked on PostgreSQL only.
const QString headerWritten = "the header, written as the cursor goes into the grid, stays uncommitted";

/// Why a row that holds only its key never meets another station's lock, change or removal.
const QString onlyItsKey = "a row holds only its key, and a key typed over another starts a new row: every "
                           "write is an insert";

/// Why a record that only a lock can stop meets nothing else.
const QString readAsWritten =
    "the record is only held, compared in none of its columns, and read again by the "
    "step that writes it: only another station's lock comes between";

/// Why a new record never meets a taken key.
const QString drawnAtWrite = "a new row takes the number above the highest stored as it is written, and "
                             "draws again past one that another station took first";
const QString drawnFromItsCounter = "a new record takes the next number of its own counter, passing over "
                                    "any stored, and no key is typed";

class Conflicts : public SeededTest {
protected:
    // Stores the rows that the screens look up or hang their grids on. Their keys stay clear of
    // the records that the main test makes from its numbers 1 to 5. Varieties, for instance, are
    // walked as 901 to 905, and the fixed one is 950.
    Conflicts()
    {
        given({GRPVITI.GrpVitiNro, GRPVITI.GrpVitiNom}, {{0, "SIN GRUPO"}});
        // A correction treats with a material, and measures its dose in a unit for doses.
        given({MEDIDA.Cod_medida, MEDIDA.MediDes, MEDIDA.MediBase, MEDIDA.MediFact, MEDIDA.MediDosis},
              {{60, "Gramo", 60, 1, "S"}});
        given({PRODUCTO.ElabNro, PRODUCTO.ElabNom, PRODUCTO.Cod_medida}, {{"SULFITO", "Sulfito", 60}});
        given({FAMILIAS.FamiCod, FAMILIAS.FamiDes}, {{"SF", "Con subtipos"}});
        given({ESPEC.SpecNro, ESPEC.specDes, ESPEC.specTipo}, {{70, "Crianza", "P"}});
        // G0 is the stage that the specification starts with, while G1 to G5 give one to each of
        // the five cases of the main test: G3 for the change, say, and G5 for the taken key.
        given({ETAPAS.EtapCod, ETAPAS.EtapNom, ETAPAS.EtapClas}, {{"G0", "Inicial", "P"},
                                                                  {"G1", "Uno", "P"},
                                                                  {"G2", "Dos", "P"},
                                                                  {"G3", "Tres", "P"},
                                                                  {"G4", "Cuatro", "P"},
                                                                  {"G5", "Cinco", "P"}});
        given({ESPETAP.SpecNro, ESPETAP.EtapCod}, {{70, "G0"}}); // its initial stage, whatever the others do
        given({ESPOPER.SpecNro, ESPOPER.EtapCod, ESPOPER.SpecOper}, {{70, "G0", "XR"}}); // with ranges
        given({PLANTILL.TempCod, PLANTILL.TempDes}, {{"PT1", "Uno"}, {"PT2", "Dos"}, {"PT3", "Tres"}});
        // The winery of the orders.
        given({BODEGAS.bodeNro, BODEGAS.bodeNom, BODEGAS.bodeAbrv, BODEGAS.bodeCTM},
              {{1, "Central", "CEN", 1}});
        // The order's last line number is 4, so a new line is offered 5. That is also the number
        // of the taken-key case, and so the other station's line comes to hold the very number
        // under which this screen is typing.
        given({TRABAJOS.trabNro, TRABAJOS.trabSNro, TRABAJOS.trabStat, TRABAJOS.trabBode, TRABAJOS.trabCTM,
               TRABAJOS.trabTipo, TRABAJOS.trabClas, TRABAJOS.trabUltLin},
              {{750, 0, int(OrderStatus::Draft), 1, 1, "O", "B", 4}}); // an order with lines
        given({PLALIN.TempCod, PLALIN.TempNroLin, PLALIN.TempTipLin}, {{"PT2", 1, "CO"}}); // with parameters
        // What the winery's preferences name.
        given({CAUSAS.mermcod, CAUSAS.mermdes}, {{50, "Merma"}});
        given({RAZRES.ResNro, RAZRES.ResDes}, {{50, "Orden"}});
        given({DEPOSITO.PileNro, DEPOSITO.PileCod}, {{50, "COMPRAS"}});
        // With no row 0 the preferences open on the first row stored: the seed's other row goes, so that
        // they open on a new one.
        removeWhere(PREFEREN, PREFEREN.prefCod == 9);
        given({SUPERTIP.STipoNro, SUPERTIP.STipoDes}, {{50, "Compras"}});
        given({VITICU.VitiNro, VITICU.VitiNom, VITICU.VitInv}, {{60, "Cultivador", "C-60"}}); // with plots
        given({VARIED.VariNro, VARIED.VariNom, VARIED.VariIcono}, {{950, "Tempranillo", "uva"}});
        given({CUADROS.VitiNro, CUADROS.CuadNro, CUADROS.CuadUltLin, CUADROS.CuadOrient},
              {{60, 100, 9, 1}}); // a plot with terraces
        // X1 to X3 are the texts typed, stored before and written by the other station in the
        // lines of orders and templates, and X1 to X5 are the keys of a specification's lines. FT,
        // of type F, is what is typed into the grid of TTFaenas.
        given({OPERA.OperCod, OPERA.OperTipo, OPERA.OperDesc, OPERA.OperVtoTie}, {{"X1", "C", "Uno", "N"},
                                                                                  {"X2", "C", "Dos", "N"},
                                                                                  {"X3", "C", "Tres", "N"},
                                                                                  {"X4", "C", "Cuatro", "N"},
                                                                                  {"X5", "C", "Cinco", "N"},
                                                                                  {"FT", "F", "Faena", "N"}});
        // Containers on the map, whose rows the container editor walks.
        given({OBJETOS.ObjCod, OBJETOS.objTipo, OBJETOS.PileNro},
              {{901, "D", 901}, {902, "D", 902}, {903, "D", 903}, {904, "D", 904}, {905, "D", 905}});
        // The other station has a transaction of its own and sees only what is committed, so the
        // rows must be committed before it can refer to them. A rollback in a test cannot take
        // them away either.
        commit();
    }

    // A screen with a header and lines may have a row for each of the two. A new row needs keys of
    // its own for the numbers 1 to 5, apart from the fixture's, and a reason for any case that it
    // leaves out, as an empty reason fails the main test.
    static std::vector<Writer> writers()
    {
        return {
            {.name = "TVitiCu",
             .table = VITICU,
             .text = VITICU.VitiNom,
             .record = [](int number) { return VITICU.VitiNro == number; },
             .store =
                 [](int number, const QString& text) {
                     // The inscription B-2 differs from the A-1 typed for a new grower. When both
                     // stations store number 5, that number is what they share and what has the
                     // second one refused.
                     insert(VITICU,
                            {{VITICU.VitiNro, number}, {VITICU.VitiNom, text}, {VITICU.VitInv, "B-2"}});
                 },
             .program = [](int, bool) { tviticu(0); },
             .fill =
                 [](ScreenDriver& screen, int number, bool isNew) {
                     // The tab leaves the key field and brings the record of that number. In the
                     // taken-key case there is none yet, so the screen is on a new record, and its
                     // inscription is typed before the name.
                     screen.keys(QString::number(number) + '\t');
                     if (isNew)
                         screen.type("Nro. de Inscripción", "A-1");
                     screen.type("Nombre", typed);
                 },
             .field = "Nombre",
             .declared = {.locked = AfterConflict::TryAgain,
                          .changed = AfterConflict::ShowStored,
                          .removed = AfterConflict::ShowStored,
                          .keyTaken = AfterConflict::ShowStored}},
            {.name = "TFaenas",
             .table = OPERA,
             .text = OPERA.OperDesc,
             .record = [](int number) { return OPERA.OperCod == "F" + QString::number(number); },
             .store =
                 [](int number, const QString& text) {
                     // The first letter keeps the kinds apart in the table that they share: F1
                     // here, M1, A1 and C1 in the rows of the other screens over OPERA. None of
                     // them is among the fixture's X1 to X5 and FT.
                     insert(OPERA, {{OPERA.OperCod, "F" + QString::number(number)},
                                    {OPERA.OperTipo, "F"},
                                    {OPERA.OperDesc, text}});
                 },
             .program =
                 [](int number, bool isNew) {
                     Mode mode = isNew ? Mode::Insert : Mode::Update;
                     // Opens on the code in the mode given. A stored record is then on the screen
                     // already, which is why the fill types the code only for a new one.
                     tfaenas("F" + QString::number(number), u'F', mode);
                 },
             .fill =
                 [](ScreenDriver& screen, int number, bool isNew) {
                     if (isNew)
                         screen.keys("F" + QString::number(number) + '\t');
                     screen.type("Descripción", typed);
                 },
             .field = "Descripción",
             .declared = AfterConflict::keepTypedShowChanges(),
             .goneRefusal = "No se encontro el registro",
             .modeIsTheCallers = true},
            {.name = "TMovimientos",
             .table = OPERA,
             .text = OPERA.OperDesc,
             .record = [](int number) { return OPERA.OperCod == "M" + QString::number(number); },
             .store =
                 [](int number, const QString& text) {
                     insert(OPERA, {{OPERA.OperCod, "M" + QString::number(number)},
                                    {OPERA.OperTipo, "M"},
                                    {OPERA.OperMov, "C"},
                                    {OPERA.OperDesc, text}});
                 },
             .program =
                 [](int number, bool isNew) {
                     Mode mode = isNew ? Mode::Insert : Mode::Update;
                     tmovimientos("M" + QString::number(number), u'M', mode);
                 },
             .fill =
                 [](ScreenDriver& screen, int number, bool isNew) {
                     if (isNew)
                         screen.keys("M" + QString::number(number) + '\t');
                     screen.type("Descripción", typed);
                 },
             .field = "Descripción",
             .declared = AfterConflict::keepTypedShowChanges(),
             .goneRefusal = "No se encontro el registro",
             .modeIsTheCallers = true},
            {.name = "TMenus3",
             .table = DAXMEN,
             .text = DAXMEN.MenuNom,
             .record = [](int number) { return DAXMEN.MenuCod == 600 + number; },
             .store =
                 [](int number, const QString& text) {
                     insert(DAXMEN, {{DAXMEN.MenuCod, 600 + number}, {DAXMEN.MenuNom, text}});
                 },
             .program =
                 [](int number, bool) {
                     // Opens on the number, stored or not. In the taken-key case 605 is not there
                     // when the screen opens and the other station stores it while the description
                     // waits for its confirm, so the fill has no key to enter.
                     int menu = 600 + number;
                     tmenus3(menu);
                 },
             .fill = [](ScreenDriver& screen, int, bool) { screen.type("Descripción", typed); },
             .field = "Descripción",
             .declared = {.locked = AfterConflict::TryAgain,
                          .changed = AfterConflict::ShowStored,
                          .removed = AfterConflict::ShowStored,
                          .keyTaken = AfterConflict::ShowStored}},
            {.name = "TRazRes",
             .table = RAZRES,
             .text = RAZRES.ResDes,
             .record = [](int number) { return RAZRES.ResNro == number; },
             .store =
                 [](int number, const QString& text) {
                     // RAZRES is walked a second time from its picker, with 100 added. The rows
                     // here are 1 to 5, those of the picker start at 101, and both stay clear of
                     // the 50 that the preferences name.
                     insert(RAZRES, {{RAZRES.ResNro, number}, {RAZRES.ResDes, text}});
                 },
             .program = [](int, bool) { trazres(); },
             .fill = fillRow(),
             .field = "Descripción",
             .declared = AfterConflict::keepTypedReadAgain(),
             .isGrid = true},
            {.name = "TSuelos",
             .table = SUELOS,
             .text = SUELOS.SuelDes,
             .record = [](int number) { return SUELOS.SuelNro == number; },
             .store =
                 [](int number, const QString& text) {
                     insert(SUELOS, {{SUELOS.SuelNro, number}, {SUELOS.SuelDes, text}});
                 },
             .program = [](int, bool) { tsuelos(); },
             .fill = fillRow(),
             .field = "Descripción",
             .declared = AfterConflict::keepTypedReadAgain(),
             .isGrid = true},
            {.name = "WCuadrillas",
             .table = CUADRILL,
             .text = CUADRILL.CdrDsc,
             .record = [](int number) { return CUADRILL.CdrNro == number; },
             .store =
                 [](int number, const QString& text) {
                     // The class is the one with which the screen is opened below. The fill looks
                     // for its row among those that the grid shows, so the record has to belong to
                     // the class on show.
                     insert(CUADRILL,
                            {{CUADRILL.CdrNro, number}, {CUADRILL.CdrDsc, text}, {CUADRILL.CdrClas, "C"}});
                 },
             .program = [](int, bool) { wcuadrillas(u'C'); },
             .fill = fillRow("Número"),
             .field = "Descripción",
             .declared = AfterConflict::keepTypedShowChanges(),
             .isGrid = true},
            {.name = "WCentroDeCoste",
             .table = CTROCOST,
             .text = CTROCOST.CtrDsc,
             .record = [](int number) { return CTROCOST.CtrCst == number; },
             .store =
                 [](int number, const QString& text) {
                     insert(CTROCOST,
                            {{CTROCOST.CtrCst, number}, {CTROCOST.CtrDsc, text}, {CTROCOST.CtrClas, "C"}});
                 },
             .program = [](int, bool) { wcentrodecoste(u'C'); },
             .fill = fillRow(),
             .field = "Descripción",
             .declared = AfterConflict::keepTypedShowChanges(),
             .isGrid = true},
            {.name = "TMedidas",
             .table = MEDIDA,
             .text = MEDIDA.MediDes,
             .record = [](int number) { return MEDIDA.Cod_medida == 50 + number; },
             .store =
                 [](int number, const QString& text) {
                     // The unit is its own base with factor 1, so it depends on no other: case 2
                     // stores 52 with base 52. With 50 added the codes run from 51 to 55, below
                     // the fixture's gram at 60.
                     insert(MEDIDA, {{MEDIDA.Cod_medida, 50 + number},
                                     {MEDIDA.MediDes, text},
                                     {MEDIDA.MediBase, 50 + number},
                                     {MEDIDA.MediFact, 1}});
                 },
             .program = [](int, bool) { tmedidas(); },
             .fill = fillRow("Código", "Nombre", 50),
             .field = "Nombre",
             .declared = AfterConflict::keepTypedShowChanges(),
             .isGrid = true},
            {.name = "TDepart",
             .table = DEPART,
             .text = DEPART.DepaNom,
             .record = [](int number) { return DEPART.DepaCod == 90 + number; },
             .store =
                 [](int number, const QString& text) {
                     insert(DEPART, {{DEPART.DepaCod, 90 + number}, {DEPART.DepaNom, text}});
                 },
             .program = [](int, bool) { tdepart(); },
             .fill =
                 [](ScreenDriver& screen, int number, bool) {
                     // Case 3 is province 93, the one changed elsewhere. This screen asks before
                     // it discards, so the confirm after the refusal reads 93 again, the main test
                     // answers No, and the typed name is written over the other station's.
                     screen.enter("Provincia", QString::number(90 + number));
                     screen.type("Nombre", typed);
                 },
             .field = "Nombre",
             .declared = {.locked = AfterConflict::TryAgain,
                          .changed = AfterConflict::AskToDiscard,
                          .removed = AfterConflict::ShowStored,
                          .keyTaken = AfterConflict::ShowStored}},
            {.name = "TLaboratorios",
             .table = LABORATO,
             .text = LABORATO.LaboNom,
             .record = [](int number) { return LABORATO.LaboNro == 900 + number; },
             .store =
                 [](int number, const QString& text) {
                     insert(LABORATO, {{LABORATO.LaboNro, 900 + number}, {LABORATO.LaboNom, text}});
                 },
             .program = [](int, bool) { tlaboratorios(); },
             .fill =
                 [](ScreenDriver& screen, int number, bool) {
                     screen.enter("Número", QString::number(900 + number));
                     screen.type("Nombre", typed);
                 },
             .field = "Nombre",
             .declared = {.locked = AfterConflict::TryAgain,
                          .changed = AfterConflict::ShowStored,
                          .removed = AfterConflict::ShowStored,
                          .keyTaken = AfterConflict::ShowStored}},
            {.name = "TVaried",
             .table = VARIED,
             .text = VARIED.VariNom,
             .record = [](int number) { return VARIED.VariNro == 900 + number; },
             .store =
                 [](int number, const QString& text) {
                     insert(
                         VARIED,
                         {{VARIED.VariNro, 900 + number}, {VARIED.VariNom, text}, {VARIED.VariIcono, "uva"}});
                 },
             .program =
                 [](int, bool isNew) {
                     // The screen is told the mode but not the record: it gets 0, and the fill
                     // enters the number. In the taken-key case that is a new record on 905, which
                     // the other station then stores first.
                     Mode mode = isNew ? Mode::Insert : Mode::Update;
                     tvaried(0, mode);
                 },
             .fill =
                 [](ScreenDriver& screen, int number, bool) {
                     screen.enter("Variedad", QString::number(900 + number));
                     screen.type("Nombre", typed);
                 },
             .field = "Nombre",
             .declared = {.locked = AfterConflict::TryAgain,
                          .changed = AfterConflict::AskToDiscard,
                          .removed = AfterConflict::AskToDiscard,
                          .keyTaken = AfterConflict::AskToDiscard},
             .modeIsTheCallers = true},
            {.name = "TPlantilla",
             .table = PLANTILL,
             .text = PLANTILL.TempDes,
             .record = [](int number) { return PLANTILL.TempCod == "TP" + QString::number(number); },
             .store =
                 [](int number, const QString& text) {
                     insert(PLANTILL,
                            {{PLANTILL.TempCod, "TP" + QString::number(number)}, {PLANTILL.TempDes, text}});
                 },
             .program =
                 [](int, bool) {
                     // An empty code opens the screen on no template, and the fill enters TP1 to
                     // TP5 itself. The fixture's PT1 and PT2 are left to the rows for the lines
                     // and the parameters.
                     QString code;
                     tplantilla(code);
                 },
             .fill =
                 [](ScreenDriver& screen, int number, bool) {
                     screen.enter("Código", "TP" + QString::number(number));
                     screen.type("Descripción", typed);
                 },
             .field = "Descripción",
             .declared = AfterConflict::keepTypedShowStored()},
            {.name = "TEmpresa",
             .table = EMPRESA,
             .text = EMPRESA.EmprNom,
             .record = [](int number) { return EMPRESA.EmprNro == 4 + number; },
             .store =
                 [](int number, const QString& text) {
                     insert(EMPRESA, {{EMPRESA.EmprNro, 4 + number}, {EMPRESA.EmprNom, text}});
                 },
             .program = [](int, bool) { tempresa(0); },
             .fill =
                 [](ScreenDriver& screen, int number, bool) {
                     screen.enter("Número", QString::number(4 + number));
                     screen.type("Nombre", typed);
                 },
             .field = "Nombre",
             .declared = {.locked = AfterConflict::TryAgain,
                          .changed = AfterConflict::ShowStored,
                          .removed = AfterConflict::ShowStored,
                          .keyTaken = AfterConflict::ShowStored}},
            {.name = "TMenus2",
             .table = DAXMEN,
             .text = DAXMEN.MenuNom,
             .record = [](int number) { return DAXMEN.MenuCod == 700 + number; },
             .store =
                 [](int number, const QString& text) {
                     // The menus here are 701 to 705, as TMenus3 takes 601 to 605 in the same
                     // table and a later test uses 800.
                     insert(DAXMEN, {{DAXMEN.MenuCod, 700 + number}, {DAXMEN.MenuNom, text}});
                 },
             .program =
                 [](int, bool) {
                     int menu = 0;
                     tmenus2(menu);
                 },
             .fill =
                 [](ScreenDriver& screen, int number, bool) {
                     screen.enter("Código", QString::number(700 + number));
                     screen.type("Descripción", typed);
                 },
             .field = "Descripción",
             .declared = AfterConflict::always(AfterConflict::ShowStored)},
            {.name = "TMaquinas",
             .table = MAQUINAS,
             .text = MAQUINAS.MqDsc,
             .record = [](int number) { return MAQUINAS.MqCod == 100 + number; },
             .store =
                 [](int number, const QString& text) {
                     insert(MAQUINAS, {{MAQUINAS.MqCod, 100 + number}, {MAQUINAS.MqDsc, text}});
                 },
             .program =
                 [](int number, bool isNew) {
                     // A stored machine is opened by its number. A new one is opened on 0, since
                     // its number comes from a counter and is not known beforehand, which is also
                     // why the taken key is listed as not met.
                     tmaquinas(isNew ? 0 : 100 + number, isNew ? Mode::Insert : Mode::Update);
                 },
             .fill = [](ScreenDriver& screen, int, bool) { screen.type("Descripción", typed); },
             .field = "Descripción",
             .declared = AfterConflict::keepTypedShowChanges(),
             .goneRefusal = "No se encontro el registro",
             .modeIsTheCallers = true,
             .notMet = {{Conflict::KeyTaken, drawnFromItsCounter}}},
            {.name = "TOperarios",
             .table = PERSONAS,
             .text = PERSONAS.PersApelli,
             .record = [](int number) { return PERSONAS.PersCod == 100 + number; },
             .store =
                 [](int number, const QString& text) {
                     insert(PERSONAS, {{PERSONAS.PersCod, 100 + number}, {PERSONAS.PersApelli, text}});
                 },
             .program =
                 [](int number, bool isNew) {
                     toperarios(isNew ? 0 : 100 + number, isNew ? Mode::Insert : Mode::Update);
                 },
             .fill = [](ScreenDriver& screen, int, bool) { screen.type("Apellido", typed); },
             .field = "Apellido",
             .declared = AfterConflict::keepTypedShowChanges(),
             .goneRefusal = "No se encontro el registro",
             .modeIsTheCallers = true,
             .notMet = {{Conflict::KeyTaken, drawnFromItsCounter}}},
            {.name = "TPllaPresent",
             .table = PLLAPRES,
             .text = PLLAPRES.PresDes,
             .record = [](int number) { return PLLAPRES.PresNro == 100 + number; },
             .store =
                 [](int number, const QString& text) {
                     insert(PLLAPRES, {{PLLAPRES.PresNro, 100 + number}, {PLLAPRES.PresDes, text}});
                 },
             .program = [](int number, bool) { tpllapresent(100 + number); },
             .fill = [](ScreenDriver& screen, int, bool) { screen.type("Descripción", typed); },
             .field = "Descripción",
             .declared = AfterConflict::keepTypedShowChanges()},
            {.name = "TFamilias",
             .table = FAMILIAS,
             .text = FAMILIAS.FamiDes,
             .record = [](int number) { return FAMILIAS.FamiCod == "T" + QString::number(number); },
             .store =
                 [](int number, const QString& text) {
                     insert(FAMILIAS,
                            {{FAMILIAS.FamiCod, "T" + QString::number(number)}, {FAMILIAS.FamiDes, text}});
                 },
             .program =
                 [](int, bool) {
                     QString type;
                     tfamilias(type);
                 },
             .fill =
                 [](ScreenDriver& screen, int number, bool) {
                     screen.enter("Tipo", "T" + QString::number(number));
                     screen.type("Descripción", typed);
                 },
             .field = "Descripción",
             .declared = AfterConflict::keepTypedShowChanges()},
            {.name = "TUsuaPa",
             .table = USUARI,
             .text = USUARI.UsuaMail,
             .record = [](int number) { return USUARI.UsuaCod == 100 + number; },
             .store =
                 [](int number, const QString& text) {
                     insert(USUARI, {{USUARI.UsuaCod, 100 + number},
                                     {USUARI.UsuaNom, "U" + QString::number(number)},
                                     {USUARI.UsuaMail, text}});
                 },
             .program =
                 [](int number, bool) {
                     int user = 100 + number;
                     tusuapa(user);
                 },
             .fill = [](ScreenDriver& screen, int, bool) { screen.type("Correo", typed); },
             .field = "Correo",
             .declared = AfterConflict::keepTypedShowChanges(),
             .goneRefusal = "No se encontro el registro",
             .modeIsTheCallers = true,
             .notMet = {{Conflict::KeyTaken, "it only ever edits a user that the user dialog added"}}},
            {.name = "TLogin",
             .table = LOGIN,
             .text = LOGIN.WkStDesc,
             .record = [](int number) { return LOGIN.LogiWkSt == "P" + QString::number(number); },
             .store =
                 [](int number, const QString& text) {
                     insert(LOGIN, {{LOGIN.LogiWkSt, "P" + QString::number(number)}, {LOGIN.WkStDesc, text}});
                 },
             .program =
                 [](int, bool) {
                     QString station;
                     tlogin(station);
                 },
             .fill =
                 [](ScreenDriver& screen, int number, bool) {
                     screen.enter("Puesto", "P" + QString::number(number));
                     screen.type("Descripción", typed);
                 },
             .field = "Descripción",
             .declared = AfterConflict::keepTypedShowChanges()},
            {.name = "TPrefLab",
             .table = PREFLABO,
             .text = PREFLABO.LPrfTxtCS1,
             .record = [](int) { return PREFLABO.LPrfCod == 0; },
             .store =
                 [](int, const QString& text) {
                     insert(PREFLABO, {{PREFLABO.LPrfCod, 0}, {PREFLABO.LPrfTxtCS1, text}});
                 },
             .program = [](int, bool) { tpreflab(); },
             .fill = [](ScreenDriver& screen, int, bool) { screen.type("Calidad Subjetiva 1", typed); },
             .field = "Calidad Subjetiva 1",
             .declared = AfterConflict::keepTypedShowStored()},
            inCatalogue("TCausas", CAUSAS.mermcod, CAUSAS.mermdes, 100, picking(wselcaus)),
            inCatalogue("TGrpViti", GRPVITI.GrpVitiNro, GRPVITI.GrpVitiNom, 10, picking(wselgrpviti)),
            inCatalogue("TSuperTipo", SUPERTIP.STipoNro, SUPERTIP.STipoDes, 10, picking(wselsupertipo)),
            inCatalogue("TRazRes, from WSelRaz", RAZRES.ResNro, RAZRES.ResDes, 100, picking(wselraz),
                        AfterConflict::keepTypedReadAgain()),
            {.name = "TAnalisis",
             .table = OPERA,
             .text = OPERA.OperDesc,
             .record = [](int number) { return OPERA.OperCod == "A" + QString::number(number); },
             .store =
                 [](int number, const QString& text) {
                     insert(OPERA, {{OPERA.OperCod, "A" + QString::number(number)},
                                    {OPERA.OperTipo, "A"},
                                    {OPERA.OperTxtAbl, "N"},
                                    {OPERA.OperPreVal, "N"},
                                    {OPERA.OperForm1, "M1"},
                                    {OPERA.OperDesc, text}});
                 },
             .program =
                 [](int number, bool isNew) {
                     // This screen and TCorrecciones close when the record that they were to
                     // change is gone. After the message the main test expects the screen shut and
                     // goes on to the next case without a second confirm.
                     Mode mode = isNew ? Mode::Insert : Mode::Update;
                     tanalisis("A" + QString::number(number), u'A', mode);
                 },
             .fill =
                 [](ScreenDriver& screen, int number, bool isNew) {
                     if (isNew)
                         screen.keys("A" + QString::number(number) + '\t');
                     screen.type("Descripción", typed);
                 },
             .field = "Descripción",
             .declared = {.locked = AfterConflict::TryAgain,
                          .changed = AfterConflict::ShowStored,
                          .removed = AfterConflict::Close,
                          .keyTaken = AfterConflict::ReadAgain},
             .goneRefusal = "No se encontro el registro",
             .modeIsTheCallers = true},
            {.name = "TCorrecciones",
             .table = OPERA,
             .text = OPERA.OperDesc,
             .record = [](int number) { return OPERA.OperCod == "C" + QString::number(number); },
             .store =
                 [](int number, const QString& text) {
                     // Refers to the material SULFITO and to unit 60, both stored by the fixture.
                     // A new correction starts without a material, so the fill types it before the
                     // description, while a stored one already has it from here.
                     insert(OPERA, {{OPERA.OperCod, "C" + QString::number(number)},
                                    {OPERA.OperTipo, "C"},
                                    {OPERA.OperProd, "SULFITO"},
                                    {OPERA.OperMedCod, 60},
                                    {OPERA.OperForm1, "DOSIS"},
                                    {OPERA.OperDesc, text}});
                 },
             .program =
                 [](int number, bool isNew) {
                     Mode mode = isNew ? Mode::Insert : Mode::Update;
                     tcorrecciones("C" + QString::number(number), u'C', mode);
                 },
             .fill =
                 [](ScreenDriver& screen, int number, bool isNew) {
                     if (isNew) {
                         screen.keys("C" + QString::number(number) + '\t');
                         screen.type("Materia auxiliar", "SULFITO");
                     }
                     screen.type("Descripción", typed);
                 },
             .field = "Descripción",
             .declared = {.locked = AfterConflict::TryAgain,
                          .changed = AfterConflict::ShowStored,
                          .removed = AfterConflict::Close,
                          .keyTaken = AfterConflict::ReadAgain},
             .goneRefusal = "No se encontro el registro",
             .modeIsTheCallers = true},
            {.name = "WEtapas",
             .table = ETAPAS,
             .text = ETAPAS.EtapNom,
             .record = [](int number) { return ETAPAS.EtapCod == "E" + QString::number(number); },
             .store =
                 [](int number, const QString& text) {
                     insert(ETAPAS, {{ETAPAS.EtapCod, "E" + QString::number(number)},
                                     {ETAPAS.EtapNom, text},
                                     {ETAPAS.EtapClas, "P"}});
                 },
             .program = [](int, bool) { wetapas(u'P'); },
             .fill = fillRow(" Etapa ", " Nombre ", "E"),
             .field = " Nombre ",
             .declared = AfterConflict::keepTypedShowChanges(),
             .isGrid = true},
            {.name = "TBodegas",
             .table = BODEGAS,
             .text = BODEGAS.bodeNom,
             .record = [](int number) { return BODEGAS.bodeNro == 100 + number; },
             .store =
                 [](int number, const QString& text) {
                     // The abbreviation and bodeCTM follow the number, B3 and 103 in case 3, so
                     // that the winery walked shares neither with the fixture's winery 1, whose
                     // abbreviation is CEN.
                     insert(BODEGAS, {{BODEGAS.bodeNro, 100 + number},
                                      {BODEGAS.bodeNom, text},
                                      {BODEGAS.bodeAbrv, "B" + QString::number(number)},
                                      {BODEGAS.bodeCTM, 100 + number}});
                 },
             .program = [](int number, bool) { tbodegas(100 + number, 0); },
             .fill = [](ScreenDriver& screen, int, bool) { screen.type("Nombre", typed); },
             .field = "Nombre",
             .declared = AfterConflict::keepTypedShowChanges(),
             .notMet = {{Conflict::KeyTaken, drawnAtWrite}}},
            {.name = "TFamilias, its subtypes",
             .table = SUBFAM,
             .text = SUBFAM.SFamDes,
             .record =
                 [](int number) {
                     // Two columns make the key: the type SF, which the fixture stores, and the
                     // subtype, S1 to S5. The row for the types themselves walks T1 to T5, so a
                     // conflict on a type is not mixed up with one on a subtype.
                     return SUBFAM.FamiCod == "SF" && SUBFAM.SFamCod == "S" + QString::number(number);
                 },
             .store =
                 [](int number, const QString& text) {
                     insert(SUBFAM, {{SUBFAM.FamiCod, "SF"},
                                     {SUBFAM.SFamCod, "S" + QString::number(number)},
                                     {SUBFAM.SFamDes, text}});
                 },
             .program =
                 [](int, bool) {
                     QString type = "SF";
                     tfamilias(type);
                 },
             .fill = fillRow("Subtipo", "Descripción del subtipo", "S"),
             .field = "Descripción del subtipo",
             .declared = AfterConflict::keepTypedShowChanges(),
             .isGrid = true,
             .holdsTheFileOnSqlite = headerWritten},
            {.name = "TPrefEtiq",
             .table = PREFETIQ,
             .text = PREFETIQ.PrfEtCantH,
             .record = [](int) { return PREFETIQ.EPrfCod == 0; },
             .store =
                 [](int, const QString& text) {
                     removeWhere(PREFETIQ, PREFETIQ.EPrfCod == 0); // the one that the database starts with
                     // The texts of this row are digits: "18" is stored here as 18, the other
                     // station's change writes 19 over it, and 17 is what the screen types.
                     insert(PREFETIQ, {{PREFETIQ.EPrfCod, 0}, {PREFETIQ.PrfEtCantH, text.toInt()}});
                 },
             .program = [](int, bool) { tprefetiq(); },
             .fill = [](ScreenDriver& screen, int,
                        bool) { screen.type("Cantidad horizontal", numbers.typed); },
             .field = "Cantidad horizontal",
             .declared = AfterConflict::keepTypedShowStored(),
             .goneShown = "2", // a new row's
             .texts = numbers},
            {
                .name = "TPrefOtras",
                .table = PREFEREN,
                .text = PREFEREN.PrfRzSocPr,
                .record = [](int) { return PREFEREN.prefCod == 0; },
                .store =
                    [](int, const QString& text) {
                        // The row refers to a cause, a reason, a winery and more, so it is stored
                        // complete and not with the supplier's name alone. In the taken-key case
                        // the other station stores it, after this one has filled the same
                        // references into a new row.
                        storePreferences({PREFEREN.PrfRzSocPr, text});
                    },
                .program = [](int, bool) { tprefotras(); },
                .fill =
                    [](ScreenDriver& screen, int, bool isNew) {
                        if (isNew) {
                            // What a new row of preferences needs before it can be confirmed.
                            const std::vector<std::pair<QString, QString>> needed = {
                                {"Causa del ajuste", "50"},
                                {"Causa de merma", "50"},
                                {"Razón de Reserva para Ordenes de Trabajo", "50"},
                                {"Bodega por Defecto", "1"},
                                {"Depósito por Defecto", "50"},
                                {"Super Tipo por Defecto", "50"},
                                {"Especificación por Defecto", "70"}};
                            for (const auto& [field, value] : needed)
                                screen.type(field, value); // a Tab from the last field would confirm
                        }
                        screen.type("Razón Social del Proveedor", typed);
                    },
                .field = "Razón Social del Proveedor",
                .declared = AfterConflict::always(AfterConflict::ShowStored),
            },
            {.name = "TEspEtap, its stages",
             .table = ESPETAP,
             .text = ESPETAP.EtapMeses,
             .record =
                 [](int number) {
                     // The grid hangs on specification 70, and G1 to G5 are stages that the
                     // fixture put in ETAPAS. G0 is not matched, so the clean-up after a case
                     // leaves the specification its first stage.
                     return ESPETAP.SpecNro == 70 && ESPETAP.EtapCod == "G" + QString::number(number);
                 },
             .store =
                 [](int number, const QString& text) {
                     insert(ESPETAP, {{ESPETAP.SpecNro, 70},
                                      {ESPETAP.EtapCod, "G" + QString::number(number)},
                                      {ESPETAP.EtapMeses, text.toInt()}});
                 },
             .program =
                 [](int, bool) {
                     int specification = 70;
                     tespetap(specification);
                 },
             .fill = fillRow(" Etapa ", " Meses ", "G", 0, numbers.typed),
             .field = " Meses ",
             .declared = AfterConflict::keepTypedReadAgain(),
             .isGrid = true,
             .holdsTheFileOnSqlite = headerWritten,
             .texts = numbers},
            {.name = "TEspAnCo, its stage",
             .table = ESPETAP,
             .text = ESPETAP.EtapCod,
             .record = [](int) { return ESPETAP.SpecNro == 70 && ESPETAP.EtapCod == "G4"; },
             .store =
                 [](int, const QString& text) {
                     // The stage typed is itself the key, so the text cannot vary: G4 is stored
                     // before, held by the other station and typed here. The screen opens on G0
                     // and is moved to G4 by the fill, and that move is what meets the lock.
                     insert(ESPETAP, {{ESPETAP.SpecNro, 70}, {ESPETAP.EtapCod, text}});
                 },
             .program =
                 [](int, bool) {
                     int specification = 70;
                     QString stage = "G0";
                     tespanco(specification, stage);
                 },
             .fill = [](ScreenDriver& screen, int, bool) { screen.type("Etapa", "G4"); },
             .field = "Etapa",
             .declared = AfterConflict::keepTypedReadAgain(),
             .notMet = {{Conflict::Changed, readAsWritten},
                        {Conflict::Removed, readAsWritten},
                        {Conflict::KeyTaken, readAsWritten}},
             .holdsTheFileOnSqlite = "the specification, written as the screen opens, stays uncommitted",
             .texts = {"G4", "G4", "G4"}},
            {.name = "TEspAnCo, its lines",
             .table = ESPOPER,
             .text = ESPOPER.specSeq,
             .record =
                 [](int number) {
                     // The operation is the line's key, X3 in case 3, while the text judged is the
                     // order number beside it. XR, the line that carries the ranges, is not
                     // matched and so outlives the clean-up.
                     return ESPOPER.SpecNro == 70 && ESPOPER.EtapCod == "G0"
                            && ESPOPER.SpecOper == "X" + QString::number(number);
                 },
             .store =
                 [](int number, const QString& text) {
                     insert(ESPOPER, {{ESPOPER.SpecNro, 70},
                                      {ESPOPER.EtapCod, "G0"},
                                      {ESPOPER.SpecOper, "X" + QString::number(number)},
                                      {ESPOPER.specSeq, text.toInt()}});
                 },
             .program =
                 [](int, bool) {
                     int specification = 70;
                     QString stage = "G0";
                     tespanco(specification, stage);
                 },
             .fill = fillRow(" Código ", " Orden ", "X", 0, numbers.typed),
             .field = " Orden ",
             .declared = AfterConflict::keepTypedReadAgain(),
             .isGrid = true,
             .holdsTheFileOnSqlite = headerWritten,
             .texts = numbers},
            {.name = "TEspecificacion",
             .table = ESPEC,
             .text = ESPEC.specDes,
             .record = [](int number) { return ESPEC.SpecNro == 80 + number; },
             .store =
                 [](int number, const QString& text) {
                     insert(ESPEC,
                            {{ESPEC.SpecNro, 80 + number}, {ESPEC.specDes, text}, {ESPEC.specTipo, "P"}});
                 },
             .program =
                 [](int number, bool) {
                     int specification = 80 + number;
                     QChar type = u'P';
                     tespecificacion(specification, type, "UPD");
                 },
             .fill = [](ScreenDriver& screen, int, bool) { screen.type("Descripción", typed); },
             .field = "Descripción",
             .declared = AfterConflict::keepTypedShowChanges(),
             .goneRefusal = "No se encontro el registro",
             .modeIsTheCallers = true,
             .notMet = {{Conflict::KeyTaken, drawnFromItsCounter}}},
            {.name = "TOpVDet",
             .table = OPVDETER,
             .text = OPVDETER.OpvTexto,
             .record = [](int number) { return OPVDETER.OperCod == "PV" && OPVDETER.OpvLin == number; },
             .store =
                 [](int number, const QString& text) {
                     insert(OPVDETER,
                            {{OPVDETER.OperCod, "PV"}, {OPVDETER.OpvLin, number}, {OPVDETER.OpvTexto, text}});
                 },
             .program = [](int, bool) { topvdet("PV"); },
             .fill = fillRow("#", "Valor"),
             .field = "Valor",
             .declared = AfterConflict::keepTypedShowChanges(),
             .isGrid = true,
             .notMet = {{Conflict::KeyTaken, "a new row's number is only proposed: when another station "
                                             "stores it first, the row takes the next"}}},
            {.name = "TEspAnRa, its ranges",
             .table = ESPRANG,
             .text = ESPRANG.trabTipoC,
             .record =
                 [](int number) {
                     // Four columns make the key, and three of them, 70, G0 and XR, are given when
                     // the screen opens; the grid adds the number of the range. The text is a
                     // template code: PT1 is typed, PT2 was stored before and PT3 comes from the
                     // other station.
                     return ESPRANG.SpecNro == 70 && ESPRANG.EtapCod == "G0" && ESPRANG.SpecOper == "XR"
                            && ESPRANG.RangNro == number;
                 },
             .store =
                 [](int number, const QString& text) {
                     insert(ESPRANG, {{ESPRANG.SpecNro, 70},
                                      {ESPRANG.EtapCod, "G0"},
                                      {ESPRANG.SpecOper, "XR"},
                                      {ESPRANG.RangNro, number},
                                      {ESPRANG.trabTipoC, text}});
                 },
             .program =
                 [](int, bool) {
                     int specification = 70;
                     QString stage = "G0", analysis = "XR";
                     tespanra(specification, stage, analysis);
                 },
             .fill = fillRow(" # ", " Plantilla ", QString(), 0, templates.typed),
             .field = " Plantilla ",
             .declared = AfterConflict::keepTypedShowChanges(),
             .isGrid = true,
             .notMet = {{Conflict::KeyTaken, "a new row's number is only proposed: when another station "
                                             "stores it first, the row takes the next"}},
             .holdsTheFileOnSqlite = "the line is held from the opening until the caller commits",
             .texts = templates},
            {
                .name = "TOrden",
                .table = TRABAJOS,
                .text = TRABAJOS.trabObs,
                .record =
                    [](int number) { return TRABAJOS.trabNro == 700 + number && TRABAJOS.trabSNro == 0; },
                .store =
                    [](int number, const QString& text) {
                        // The orders walked are 701 to 705, so the fixture's 750 with its lines is
                        // left alone. Each is a draft in winery 1, and the fill gives a new order
                        // that same winery before it types the remarks.
                        insert(TRABAJOS, {{TRABAJOS.trabNro, 700 + number},
                                          {TRABAJOS.trabSNro, 0},
                                          {TRABAJOS.trabStat, int(OrderStatus::Draft)},
                                          {TRABAJOS.trabBode, 1},
                                          {TRABAJOS.trabCTM, 1},
                                          {TRABAJOS.trabTipo, "O"},
                                          {TRABAJOS.trabClas, "B"},
                                          {TRABAJOS.trabObs, text}});
                    },
                .program =
                    [](int number, bool) {
                        torden({700 + number, 0});
                    },
                .fill =
                    [](ScreenDriver& screen, int, bool isNew) {
                        if (isNew)
                            screen.enter("Bodega", "1");
                        screen.type("Observaciones", typed);
                    },
                .field = "Observaciones",
                .declared = AfterConflict::keepTypedShowStored(),
            },
            {.name = "TOrden, its lines",
             .table = TLINEAS,
             .text = TLINEAS.trabOper,
             .record =
                 [](int number) {
                     return TLINEAS.trabNro == 750 && TLINEAS.trabSNro == 0 && TLINEAS.TrabLin == number;
                 },
             .store =
                 [](int number, const QString& text) {
                     // The text is an operation code: X1 typed, X2 stored before, X3 from the
                     // other station. All three are rows that the fixture stores in OPERA.
                     insert(TLINEAS, {{TLINEAS.trabNro, 750},
                                      {TLINEAS.trabSNro, 0},
                                      {TLINEAS.TrabLin, number},
                                      {TLINEAS.trabLiStat, int(OrderStatus::Draft)},
                                      {TLINEAS.trabOper, text}});
                 },
             .program =
                 [](int, bool) {
                     torden({750, 0});
                 },
             .fill =
                 [](ScreenDriver& screen, int number, bool isNew) {
                     // A new line shows the number after the order's last, the one that it is stored with.
                     const QStringList lines = screen.column("#");
                     // A stored line is found by its number, which may stand in any row. For a new
                     // one the last row of the grid is taken, and its number is already there, so
                     // only the operation has to be typed.
                     screen.clickCell(int(isNew ? lines.size() - 1 : lines.indexOf(QString::number(number))),
                                      "Tarea");
                     screen.keys(operations.typed);
                 },
             .field = "Tarea",
             .declared = AfterConflict::keepTypedReadAgain(),
             .isGrid = true,
             .holdsTheFileOnSqlite = headerWritten,
             .texts = operations},
            {.name = "PRecipiente",
             .table = DEPOSITO,
             .text = DEPOSITO.PileCod,
             .record = [](int number) { return DEPOSITO.PileNro == 900 + number; },
             .store =
                 [](int number, const QString& text) {
                     // Case 3 stores container 903, to which the fixture's row 903 in OBJETOS
                     // already points by its PileNro. The container itself exists only while its
                     // case runs.
                     insert(DEPOSITO, {{DEPOSITO.PileNro, 900 + number},
                                       {DEPOSITO.PileCod, text},
                                       {DEPOSITO.PileTipo, "D"},
                                       {DEPOSITO.PileMed, 1},
                                       {DEPOSITO.PileMulti, "N"}});
                 },
             .program = [](int number, bool) { precipiente(900 + number, 0, u'D'); },
             .fill = [](ScreenDriver& screen, int, bool) { screen.type("Código", "TK91"); },
             .field = "Código",
             .declared = AfterConflict::keepTypedShowChanges(),
             .showsNoMode = true,
             .notMet = {{Conflict::KeyTaken,
                         "it only edits a stored container: a new one is made by the cellar, "
                         "which numbers it"}},
             .otherwiseOnSqlite = {{Conflict::Locked,
                                    "another station's lock holds the whole file, and the lock on stock "
                                    "movements that a change takes before the container's meets it first"}},
             .texts = {"TK91", "TK92", "TK93"}},
            {.name = "TTFaenas",
             .table = TFAENAS,
             .text = TFAENAS.trabFaena,
             .record =
                 [](int) {
                     // The operation FT is part of the key and is all that the row holds, so the
                     // three texts are the same. Of the five cases just the taken key is walked:
                     // the other station inserts FT for order 750 first, and the insert from here
                     // is refused.
                     return TFAENAS.trabNro == 750 && TFAENAS.trabSNro == 0 && TFAENAS.trabFaena == "FT";
                 },
             .store =
                 [](int, const QString& text) {
                     insert(TFAENAS,
                            {{TFAENAS.trabNro, 750}, {TFAENAS.trabSNro, 0}, {TFAENAS.trabFaena, text}});
                 },
             .program =
                 [](int, bool) {
                     ttfaenas({750, 0});
                 },
             .fill =
                 [](ScreenDriver& screen, int, bool) {
                     screen.clickCell(int(screen.column("Faena").size()) - 1, "Faena");
                     screen.keys("FT");
                 },
             .field = "Faena",
             .declared = AfterConflict::keepTypedShowChanges(),
             .isGrid = true,
             .notMet = {{Conflict::Locked, onlyItsKey},
                        {Conflict::Changed, onlyItsKey},
                        {Conflict::Removed, onlyItsKey}},
             .texts = {"FT", "FT", "FT"}},
            {.name = "TPlantilla, its lines",
             .table = PLALIN,
             .text = PLALIN.OperCod,
             .record = [](int number) { return PLALIN.TempCod == "PT1" && PLALIN.TempNroLin == number; },
             .store =
                 [](int number, const QString& text) {
                     insert(PLALIN, {{PLALIN.TempCod, "PT1"},
                                     {PLALIN.TempNroLin, number},
                                     {PLALIN.TempTipLin, "CO"},
                                     {PLALIN.OperCod, text}});
                 },
             .program =
                 [](int, bool) {
                     QString code = "PT1";
                     tplantilla(code);
                 },
             .fill =
                 [](ScreenDriver& screen, int number, bool) {
                     // The line is reached through a field with its number and its text is read
                     // from a field, so this row is not marked as a grid and the mode is checked
                     // as on any other form.
                     screen.enter("Comando", QString::number(number));
                     screen.type("OperCod", operations.typed);
                 },
             .field = "OperCod",
             .declared = AfterConflict::always(AfterConflict::ReadAgain),
             .holdsTheFileOnSqlite = headerWritten,
             .texts = operations},
            {.name = "TPlantilla, its parameters",
             .table = PLAPAR,
             .text = PLAPAR.ParTxt,
             .record =
                 [](int number) {
                     return PLAPAR.TempCod == "PT2" && PLAPAR.TempNroLin == 1 && PLAPAR.ParNro == number
                            && PLAPAR.ParTipo == "PP";
                 },
             .store =
                 [](int number, const QString& text) {
                     insert(PLAPAR, {{PLAPAR.TempCod, "PT2"},
                                     {PLAPAR.TempNroLin, 1},
                                     {PLAPAR.ParNro, number},
                                     {PLAPAR.ParTipo, "PP"},
                                     {PLAPAR.ParTxt, text}});
                 },
             .program =
                 [](int, bool) {
                     QString code = "PT2";
                     tplantilla(code);
                 },
             .fill =
                 [](ScreenDriver& screen, int number, bool isNew) {
                     screen.enter("Comando", "1");
                     // Hides, within this function, the file's own `numbers`, the texts for a
                     // column of numbers.
                     const QStringList numbers = screen.column(" # ");
                     if (isNew) {
                         screen.clickCell(int(numbers.size()) - 1, " # ");
                         screen.keys(QString::number(number) + "\tPP\t");
                         screen.clickCell(screen.currentRow(), " Texto del Parámetro ");
                     } else {
                         screen.clickCell(int(numbers.indexOf(QString::number(number))),
                                          " Texto del Parámetro ");
                     }
                     screen.keys(typed);
                 },
             .field = " Texto del Parámetro ",
             .declared = AfterConflict::keepTypedReadAgain(),
             .isGrid = true,
             .holdsTheFileOnSqlite = headerWritten},
            {.name = "TCuadros",
             .table = CUADROS,
             .text = CUADROS.CuadConReg,
             .record = [](int number) { return CUADROS.VitiNro == 60 && CUADROS.CuadNro == number; },
             .store =
                 [](int number, const QString& text) {
                     insert(CUADROS, {{CUADROS.VitiNro, 60},
                                      {CUADROS.CuadNro, number},
                                      {CUADROS.CuadUltLin, 1},
                                      {CUADROS.CuadOrient, 1},
                                      {CUADROS.CuadConReg, text}});
                 },
             .program = [](int, bool) { tcuadros(60, 0); },
             .fill =
                 [](ScreenDriver& screen, int number, bool) {
                     // The screen opens on grower 60 with 0 for the plot, and the fill enters 1 to
                     // 5. This screen answers even a lock by asking: once the lock is let go, the
                     // next confirm reads the plot again, asks, and after No writes the typed text
                     // over it.
                     screen.enter("Parcela", QString::number(number));
                     screen.type("Consejo Regulador", typed);
                 },
             .field = "Consejo Regulador",
             .declared = {.locked = AfterConflict::AskToDiscard,
                          .changed = AfterConflict::AskToDiscard,
                          .removed = AfterConflict::ShowStored,
                          .keyTaken = AfterConflict::AskToDiscard}},
            {.name = "TCuadros, its terraces",
             .table = CUAVAR,
             .text = CUAVAR.CuaVObs,
             .record =
                 [](int number) {
                     return CUAVAR.VitiNro == 60 && CUAVAR.CuadNro == 100 && CUAVAR.CuadLin == number;
                 },
             .store =
                 [](int number, const QString& text) {
                     // Plot 100 and variety 950 come from the fixture. The terrace's number alone
                     // changes from case to case, and it is what the fill looks for in the column
                     // "#".
                     insert(CUAVAR, {{CUAVAR.VitiNro, 60},
                                     {CUAVAR.CuadNro, 100},
                                     {CUAVAR.CuadLin, number},
                                     {CUAVAR.VariNro, 950},
                                     {CUAVAR.CuaVBaja, "N"},
                                     {CUAVAR.CuaVObs, text}});
                 },
             .program = [](int, bool) { tcuadros(60, 100); },
             .fill = fillRow("#", "Observaciones"),
             .field = "Observaciones",
             .declared = AfterConflict::keepTypedReadAgain(),
             .isGrid = true,
             .notMet = {{Conflict::KeyTaken, drawnAtWrite}},
             .holdsTheFileOnSqlite = headerWritten},
            {.name = "TMadura",
             .table = MUESTRAS,
             .text = MUESTRAS.muesObs,
             .record = [](int number) { return MUESTRAS.muesNro == 800 + number; },
             .store =
                 [](int number, const QString& text) {
                     insert(MUESTRAS, {{MUESTRAS.muesNro, 800 + number},
                                       {MUESTRAS.muesClas, "M"},
                                       {MUESTRAS.muesObs, text}});
                 },
             .program =
                 [](int number, bool) {
                     // The screen also takes a set of terraces and a count. Both start empty and
                     // are dropped afterwards, as the walk looks only at the sample's remarks.
                     TerraceSet terraces;
                     int count = 0;
                     tmadura(800 + number, terraces, count);
                 },
             .fill = [](ScreenDriver& screen, int, bool) { screen.type("Observaciones", typed); },
             .field = "Observaciones",
             .declared = AfterConflict::keepTypedShowChanges(),
             .notMet = {{Conflict::KeyTaken, drawnFromItsCounter}}},
            product("TProductos", "P", tproductos),
            product("TMatAux", "M", tmataux),
        };
    }

    /// The product editor or the auxiliary material editor, on a code of its own kind.
    static Writer product(const QString& name, const QString& kind, void (*program)(const QString&))
    {
        // Both editors work on PRODUCTO and are told apart by the first letter of the code, which
        // is stored as the type too: P3 for one, M3 for the other. The kind is captured by copy
        // because these functions are called after this one has returned, when the reference might
        // no longer hold.
        return {.name = name,
                .table = PRODUCTO,
                .text = PRODUCTO.ElabNom,
                .record = [kind](int number) { return PRODUCTO.ElabNro == kind + QString::number(number); },
                .store =
                    [kind](int number, const QString& text) {
                        insert(PRODUCTO, {{PRODUCTO.ElabNro, kind + QString::number(number)},
                                          {PRODUCTO.ElabTipo, kind},
                                          {PRODUCTO.Cod_medida, kind == "P" ? 1 : 2},
                                          {PRODUCTO.ElabNom, text}});
                    },
                .program =
                    [kind, program](int number, bool isNew) {
                        // A new product opens with no code and the fill enters it, P5 for
                        // instance. A stored one opens on its code, so nothing but the description
                        // is typed.
                        program(isNew ? QString() : kind + QString::number(number));
                    },
                .fill =
                    [kind](ScreenDriver& screen, int number, bool isNew) {
                        if (isNew)
                            screen.enter("Código", kind + QString::number(number));
                        screen.type("Descripción", typed);
                    },
                .field = "Descripción",
                .declared = AfterConflict::keepTypedShowChanges()};
    }

    /// A picker whose editor the row opens.
    static std::function<void(int, bool)> picking(void (*picker)(int&))
    {
        // The picker writes its choice into a local that lives as long as the picker runs, and the
        // choice is dropped, as it is the editor behind the picker that is walked. Both arguments
        // go unused, since the fill finds the row of the number.
        return [picker](int, bool) {
            int chosen = 0;
            picker(chosen);
        };
    }

    /// The picker's "Modificar" on the row of the number, and the text typed over its name.
    /// The editor of a catalogue of numbers and names, opened from its picker on the row of a number, which
    /// counts from `from`.
    static Writer inCatalogue(const QString& name, const Column<int>& number, const Column<QString>& text,
                              int from, std::function<void(int, bool)> picker,
                              AfterConflict declared = AfterConflict::keepTypedShowChanges())
    {
        // The columns are captured by reference and belong to table objects that outlive the row,
        // while the offset is copied. With an offset of 100, case 3 is record 103, well clear of
        // the cause 50 that the preferences name.
        return {.name = name,
                .table = *number.table(),
                .text = text,
                .record = [&number, from](int held) { return number == from + held; },
                .store =
                    [&number, &text, from](int held, const QString& value) {
                        insert(*number.table(), {{number, from + held}, {text, value}});
                    },
                .program = std::move(picker),
                .fill =
                    [from](ScreenDriver& screen, int held, bool) {
                        // The row must be on show when the picker opens, as indexOf gives -1 for a
                        // number that is not there. It is, because the record is committed before
                        // the screen opens in all the cases but the taken key, and that one is
                        // listed as not met below.
                        const int row = int(screen.column("Número").indexOf(QString::number(from + held)));
                        screen.clickCell(row, "Nombre");
                        screen.click("Modificar");
                        screen.type("Nombre", typed);
                    },
                .field = "Nombre",
                .declared = declared,
                .notMet = {{Conflict::KeyTaken, drawnAtWrite}}};
    }

    /// A grid types the text into the row of the number, or into a new row with that number, which it finds
    /// in the column of its key.
    static std::function<void(ScreenDriver&, int, bool)>
    fillRow(const QString& key = "Código", const QString& text = "Descripción", int from = 0)
    {
        // Passes an empty prefix on to the other form. The third argument of a call decides which
        // of the two it reaches: the 50 of TMedidas is an offset, the "E" of WEtapas a prefix.
        return fillRow(key, text, QString(), from);
    }
    /// The same, for a key of a prefix and a number.
    static std::function<void(ScreenDriver&, int, bool)> fillRow(const QString& key, const QString& text,
                                                                 const QString& prefix, int from = 0,
                                                                 const QString& typedText = typed)
    {
        // Captures by copy, as the function runs after the arguments given here are gone. It stops
        // in the text cell without confirming, which leaves the confirm to the main test.
        return [=](ScreenDriver& screen, int number, bool isNew) {
            const QStringList keys = screen.column(key);
            // The offset is added before the prefix is put in front: with an offset of 50, case 2
            // is "52", and with the prefix S it is "S2".
            const QString code = prefix + QString::number(from + number);
            if (isNew) {
                // The grid's last row is the new one. Its key is typed and left with a tab, and
                // the text then goes to the row where the cursor stands, read from the screen
                // again rather than assumed to be the row clicked.
                screen.clickCell(int(keys.size()) - 1, key);
                screen.keys(code + '\t');
                screen.clickCell(screen.currentRow(), text);
            } else {
                screen.clickCell(int(keys.indexOf(code)), text);
            }
            screen.keys(typedText);
        };
    }

    /// What the other station does to the record of a number.
    void meet(const Writer& writer, Conflict conflict, int number)
    {
        // Runs in the other station's transaction, between the typing on this one and its confirm.
        atOtherStation([&] {
            if (conflict == Conflict::Locked) {
                // Takes the lock and leaves with the transaction open, so the lock lasts while
                // this station is refused; the main test ends it later with a commit at the other
                // station. The record must be stored already, because the first row found is
                // dereferenced.
                findForUpdate(writer.table,
                              keyOf(writer.table, *from(writer.table).where(writer.record(number)).first()));
                return; // held until it rolls back
            }
            if (conflict == Conflict::Changed)
                update(writer.table, {writer.text.to(writer.texts.theirs)}, writer.record(number));
            else if (conflict == Conflict::Removed)
                removeWhere(writer.table, writer.record(number));
            else
                writer.store(number, writer.texts.theirs);
            // A change, a removal or a new record is finished work by the time this station
            // confirms, so what it meets is the new state of the record and not a lock.
            commit();
        });
    }

    static QString shown(const ScreenDriver& screen, const Writer& writer)
    {
        // For a grid this reads the row where the cursor stands, so a check through it also holds
        // the cursor to the row of the record.
        return writer.isGrid ? screen.column(writer.field).at(screen.currentRow())
                             : screen.text(writer.field);
    }
};

} // namespace

/// Names the case that an exception left, which a trace does not.
struct TellsWhereItFailed {
    std::string what;
    // The count as the case begins, which need not be zero. Comparing with it keeps an exception
    // already under way further out from being taken for one of this case.
    int pending = std::uncaught_exceptions();
    ~TellsWhereItFailed()
    {
        // A higher count means that an exception is leaving the scope: 0 at the start, say, and 1
        // now. A continue or a normal end leaves the two equal. The failure is added and not
        // thrown, as a second exception that left a destructor during unwinding would end the
        // program.
        if (std::uncaught_exceptions() > pending)
            ADD_FAILURE() << "while walking " << what;
    }
};

// A case stores its record, opens the screen, types, lets the other station act, and confirms. It
// then checks the message, the screen and the table, lets any lock go, confirms again and checks
// what the declared answer brings. The typing has to come before the other station's work, or
// nothing typed would be at stake.
TEST_F(Conflicts, EveryScreenSaysAndKeepsWhatItDeclaresAfterAnotherStationsWork)
{
    using Then = AfterConflict::Then;
    /// What the other station does, and whether, holding the lock, it stores a change before letting go.
    struct Meeting {
        Conflict conflict;
        bool changesWhileHolding = false;
        QString name;
    };
    // The position gives the record its number: 1 and 2 for the locks, 3 for the change, 4 for the
    // removal and 5 for the taken key. The fixture counts on it, with its stages G1 to G5 and an
    // order whose last line is 4, so another meeting would need its rows extended.
    const std::vector<Meeting> meetings{{Conflict::Locked, false, "lock let go with nothing changed"},
                                        {Conflict::Locked, true, "lock, then a change"},
                                        {Conflict::Changed, false, "change"},
                                        {Conflict::Removed, false, "removal"},
                                        {Conflict::KeyTaken, false, "taken key"}};
    for (const Writer& writer : writers()) {
        // Passes over the whole row. SQLite locks the file as one, so the pending write of such a
        // screen would keep the other station from writing at all, and no conflict could be
        // staged.
        if (onSqlite() && !writer.holdsTheFileOnSqlite.isEmpty())
            continue;
        // From here on the three names mean the texts of this row and not the constants of the
        // file: 17, 18 and 19 for the stages of TEspEtap, for example.
        const auto& [typed, before, theirs] = writer.texts;
        const QString modified = writer.table.name() + " fue modificada.";
        const QString discard = "Descarta modificaciones (S/N)";
        int number = 0;
        for (const Meeting& meeting : meetings) {
            const Conflict conflict = meeting.conflict;
            const std::string what = (writer.name + " after a " + meeting.name).toStdString();
            SCOPED_TRACE(what);
            const TellsWhereItFailed where{what};
            // Counted before a case can be skipped, so that a number belongs to the same meeting
            // in all the rows.
            ++number;
            // A change made while holding the lock is met as a change is.
            const Conflict seen = meeting.changesWhileHolding ? Conflict::Changed : conflict;
            // Looks for a reason under the conflict itself and, failing that, under what it is met
            // as. The stage of TEspAnCo lists Changed but not Locked, so its plain lock is walked,
            // while the lock with a change is met as a change and skipped.
            if (const auto reason = writer.notMet.find(writer.notMet.contains(conflict) ? conflict : seen);
                reason != writer.notMet.end()) {
                EXPECT_FALSE(reason->second.isEmpty()); // never skipped without a word
                continue;
            }
            // Looked up by the conflict alone, without the change made under the lock. On SQLite
            // both lock cases of PRecipiente are therefore left out, and elsewhere both are
            // walked.
            if (const auto reason = writer.otherwiseOnSqlite.find(conflict);
                onSqlite() && reason != writer.otherwiseOnSqlite.end()) {
                EXPECT_FALSE(reason->second.isEmpty());
                continue;
            }
            const bool isNew = conflict == Conflict::KeyTaken;
            // Committed before the screen opens, so that the other station can find the record to
            // lock, change or remove it. For a taken key nothing is stored here, as it is the
            // other station that stores the record, after the typing.
            if (!isNew) {
                writer.store(number, before);
                commit();
            }
            // The answer to the conflict met first. For a lock with a change behind it this is the
            // answer to the lock; the one to the change is asked for further down.
            const Then then = writer.declared.after(conflict);
            // The words depend on the conflict and the table and not on the screen. Over SUELOS a
            // lock gives "SUELOS reservado por otro", a change or a removal "SUELOS fue
            // modificada.", and a taken key the same sentence as on any table.
            const QString message = conflict == Conflict::Locked ? writer.table.name() + " reservado por otro"
                                    : conflict == Conflict::KeyTaken ? QString("Ya existe el registro")
                                                                     : modified;
            // What another station sees, and what this one has written, perhaps not yet committed.
            const auto stored = [&] {
                // Reads what is committed, so a write of this station that is still pending does
                // not show. A missing record gives "(nada)", which cannot be confused with an
                // empty text.
                const auto rows = committed({writer.text.term}, writer.record(number));
                return rows.empty() ? QString("(nada)") : rows.front().front().display().trimmed();
            };
            const auto written = [&] {
                // Reads in this station's own transaction, which sees its pending writes. A
                // confirm in a grid may leave its row uncommitted, so the checks after the second
                // confirm go through here.
                const auto row = from(writer.table).where(writer.record(number)).first();
                return row ? row->value(writer.text.term).display().trimmed() : QString("(nada)");
            };
            auto screen = open([&] { writer.program(number, isNew); });
            // The record's text as the screen shows it, and its mode; a grid row that is gone shows nothing.
            const auto expectShown = [&](const std::optional<QString>& text, bool inInsert) {
                // With the row gone the cursor may stand on another record, so nothing is compared
                // there. It is enough that neither the typed text nor the one stored before is
                // left in the column.
                if (writer.isGrid && !text) {
                    const QStringList cells = screen.column(writer.field);
                    EXPECT_FALSE(cells.contains(typed) || cells.contains(before));
                    return;
                }
                // No text stands for an empty field, which is what a removed record leaves on a
                // form unless its row gives a goneShown.
                EXPECT_EQ(shown(screen, writer), text.value_or(QString()));
                if (!writer.isGrid && !writer.showsNoMode) {
                    EXPECT_EQ(screen.mode(), inInsert ? "Insertar" : "Modificar");
                }
            };
            writer.fill(screen, number, isNew);
            meet(writer, conflict, number);
            screen.press("Alt+C");
            screen.expectMessage(message);

            // What the screen shows at once, in which mode, and what is stored: nothing of this station's.
            const QString storedNow = conflict == Conflict::Locked    ? before
                                      : conflict == Conflict::Removed ? QString("(nada)")
                                                                      : theirs;
            // A lock leaves the text stored before, a removal leaves nothing, and a change or a
            // taken key leaves the other station's text. The typed text here would mean that the
            // refused confirm had written and committed it.
            EXPECT_EQ(stored(), storedNow);
            // A closed screen takes no second confirm. The case is cleaned up on the spot, because
            // the continue passes over the clean-up at the end of the loop.
            if (then == Then::Close) {
                EXPECT_FALSE(screen.isOpen());
                removeWhere(writer.table, writer.record(number));
                commit();
                continue;
            }
            const bool isGone = conflict == Conflict::Removed;
            if (then == Then::ShowStored) {
                // A removed record is shown as a new one: empty, or with the value in goneShown.
                // The screen goes over to Insertar with it, except where the caller gave the mode,
                // and there it stays in Modificar.
                expectShown(isGone ? writer.goneShown : std::optional(storedNow),
                            isGone && !writer.modeIsTheCallers);
            } else {
                // The typing stands and so does the mode: Insertar for the taken key and Modificar
                // for the others, even when the record is gone.
                expectShown(typed, isNew);
            }

            // The station that held the lock lets it go, with or without a change of its own.
            QString nowStored = storedNow;
            // The lock taken in meet() is still held, and the commit here ends it. In the second
            // meeting the other station writes its text first, so the record as this screen read
            // it is out of date when the second confirm comes.
            if (conflict == Conflict::Locked) {
                atOtherStation([&] {
                    if (meeting.changesWhileHolding)
                        update(writer.table, {writer.text.to(theirs)}, writer.record(number));
                    commit();
                });
                if (meeting.changesWhileHolding)
                    nowStored = theirs;
            }
            // True for the second and third meetings, where a stored record no longer holds what
            // this screen read.
            const bool changedSince = meeting.changesWhileHolding || conflict == Conflict::Changed;

            // The next confirm.
            screen.press("Alt+C");
            // Only a lock is answered by trying again (the shape refuses the row for anything else), and
            // a change made while it was held is met as a change.
            ASSERT_TRUE(then != Then::TryAgain || conflict == Conflict::Locked);
            if (then == Then::TryAgain) {
                // The typed values are written if the record is as read; if not, the refusal says so.
                if (!changedSince) {
                    // Nothing but the lock stood in the way, so the same typing goes through at
                    // the second attempt.
                    EXPECT_EQ(written(), typed);
                } else {
                    // The lock is gone but the record is no longer as read, so the second attempt
                    // is refused too, now with the words for a change, and the other station's
                    // text stays.
                    screen.expectMessage(modified);
                    EXPECT_EQ(written(), nowStored);
                    // The change met after the lock follows the row's answer to a change.
                    if (writer.declared.after(Conflict::Changed) == Then::ShowStored)
                        expectShown(theirs, false);
                    else
                        expectShown(typed, isNew);
                }
            } else if (conflict == Conflict::KeyTaken && writer.modeIsTheCallers && then != Then::ReadAgain) {
                // A new record's key that is stored is refused as passing the key refuses it, never shown.
                screen.expectMessage(message);
                // The second confirm has written nothing over the other station's record, and the
                // screen still asks for a new one.
                EXPECT_EQ(written(), theirs);
                EXPECT_EQ(screen.mode(), "Insertar");
            } else if (then == Then::ShowStored) {
                // The stored record took the place of the typing at the first refusal, so this
                // confirm has nothing of the user's left to write.
                if (isGone) {
                    // Nothing is stored in the removed record's place until something is typed there.
                    if (!writer.isGrid)
                        screen.expectMessage(writer.goneRefusal.isEmpty() ? modified : writer.goneRefusal);
                    EXPECT_EQ(written(), "(nada)");
                } else if (changedSince && conflict == Conflict::Locked) {
                    // What was shown is not what is stored now: the change is shown, with its message.
                    screen.expectMessage(modified);
                    // When the lock was met the screen went back to GUARDADO, and the holder then
                    // wrote AJENO. Writing back what is shown would undo that change, so the
                    // confirm is refused and AJENO shown instead.
                    expectShown(theirs, false);
                    EXPECT_EQ(written(), theirs);
                } else {
                    EXPECT_EQ(written(), nowStored); // what is shown is written
                }
            } else if (then == Then::AskToDiscard) {
                // The record is read again, and the user is asked before the typed values are lost.
                if (isGone) {
                    // Where the caller asked for that record to be changed, its removal is what is told.
                    screen.expectMessage(writer.modeIsTheCallers ? QString("No se encontro el registro")
                                                                 : modified);
                    expectShown(writer.goneShown, !writer.modeIsTheCallers);
                    EXPECT_EQ(written(), "(nada)");
                } else if (conflict == Conflict::KeyTaken) {
                    // Yes gives up the typing. The other station's record comes in its place, and
                    // the screen passes from Insertar to Modificar, as the record under that key
                    // is now a stored one.
                    screen.answer(discard, Answer::Yes);
                    expectShown(theirs, false);
                    EXPECT_EQ(written(), theirs);
                } else {
                    // A change and a lock let go are answered alike. The confirm that asked goes
                    // on to write the typed text once it hears No, so Alt+C is not pressed again
                    // before the check.
                    screen.answer(discard, Answer::No);
                    EXPECT_EQ(written(), typed); // over the record as just read
                }
            } else if (then == Then::ReadAgain) {
                // The record is shown as stored, and only the confirm after writes it.
                expectShown(isGone && writer.isGrid ? std::nullopt
                                                    : std::optional(isGone ? QString() : nowStored),
                            isGone);
                // This confirm only reads. Seen from this station's own transaction, the record
                // still holds the other station's text or the one stored before, so no typing is
                // waiting for a commit.
                EXPECT_EQ(written(), isGone ? "(nada)" : nowStored);
                if (!isGone) {
                    // Trying the lock from the other station shows that this one holds none on the
                    // record. The rollback lets go of the lock that the trial itself took, which
                    // the next confirm would run into.
                    atOtherStation([&] {
                        const Key key =
                            keyOf(writer.table, *from(writer.table).where(writer.record(number)).first());
                        EXPECT_EQ(tryLock(writer.table, key).outcome,
                                  Outcome::Done); // never written, so never held
                        rollback();
                    });
                }
                // A third confirm, on the record as now shown. A stored record keeps its text,
                // since nothing was typed after the reading. A removed one is refused, and so is a
                // taken key where the caller asked for a new record.
                if (!writer.isGrid) {
                    // A record removed elsewhere is not stored again until something is typed in it.
                    screen.press("Alt+C");
                    if (isGone)
                        screen.expectMessage(writer.goneRefusal.isEmpty() ? modified : writer.goneRefusal);
                    else if (conflict == Conflict::KeyTaken && writer.modeIsTheCallers)
                        screen.expectMessage(message); // the caller asked for a new record
                    EXPECT_EQ(written(), isGone ? "(nada)" : nowStored);
                }
            }

            // Two at most, so that a screen that stays open cannot hold the test in an endless
            // loop.
            for (int screens = 0; screen.isOpen() && screens < 2; ++screens)
                screen.press("Esc"); // the screen, and the picker that opened it
            // Removes the record whoever wrote it, and commits that. A row whose record is fixed,
            // such as row 0 of PREFLABO, stores it anew in the next case and would otherwise meet
            // its own key.
            removeWhere(writer.table, writer.record(number));
            commit();
        }
    }
}

// A refused write leaves the cursor on the page where the user typed, so that what the message speaks of is
// seen, whether the typed values stay or the record as stored takes their place: the plot's notes stand on a
// page of their own, and the preferences' rate of tax on the page of the others.
TEST_F(Conflicts, ARefusedWriteKeepsThePageWhereTheUserTyped)
{
    insert(CUADROS,
           {{CUADROS.VitiNro, 60}, {CUADROS.CuadNro, 7}, {CUADROS.CuadUltLin, 1}, {CUADROS.CuadOrient, 1}});
    // 10 is stored, 17 is typed and the other station writes 12. With three different rates, the
    // "12,00" expected in the end can only be the other station's, in the form that the screen
    // gives a decimal.
    storePreferences({PREFEREN.PrfTasaIva, Decimal(10)});
    commit();
    // One screen taken as far as its refusal: `reach` brings the record, `typed` goes into
    // `field`, `theirs` is the other station's change, and `shown` is what the field must read
    // afterwards, with `page` still in front.
    struct Walk {
        std::function<void()> program;
        std::function<void(ScreenDriver&)> reach;
        QString field, typed, page;
        std::function<void()> theirs;
        QString message, shown;
    };
    // The two screens answer a change in opposite ways. TCuadros keeps the typing until it has
    // asked, and TPrefOtras puts the stored record in its place at once, so the page is checked
    // both with the typing kept and with it replaced.
    const std::vector<Walk> walks{
        {[] { tcuadros(60, 0); }, [](ScreenDriver& screen) { screen.enter("Parcela", "7"); },
         "Consejo Regulador", typed, "Datos Básicos",
         [] {
             update(CUADROS, {{CUADROS.CuadConReg, theirs}}, CUADROS.VitiNro == 60 && CUADROS.CuadNro == 7);
         },
         "CUADROS fue modificada.", typed},
        {tprefotras, [](ScreenDriver&) {}, "Tasa de Iva", "17", "Otros",
         [] {
             update(PREFEREN, {{PREFEREN.PrfTasaIva, Decimal(12)}}, PREFEREN.prefCod == 0);
         },
         "PREFEREN fue modificada.", "12,00"},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.field.toStdString());
        auto screen = open(walk.program);
        walk.reach(screen);
        screen.type(walk.field, walk.typed);
        atOtherStation([&] {
            walk.theirs();
            commit();
        });
        screen.press("Alt+C");
        screen.expectMessage(walk.message);
        EXPECT_EQ(screen.page(), walk.page);
        EXPECT_EQ(screen.text(walk.field), walk.shown);
        // Where the stored value has already replaced the typing there is nothing left to ask
        // about, so only the plot goes on to the second confirm.
        if (walk.shown != walk.typed)
            continue;
        // The typing kept, the next confirm asks before it shows the stored record in its place, there too.
        screen.press("Alt+C");
        // Yes has the whole record read again and shown. The page must stay the one with the field
        // typed in, although the values on it have been replaced.
        screen.answer("Descarta modificaciones (S/N)", Answer::Yes);
        EXPECT_EQ(screen.page(), walk.page);
        // This is the file's constant AJENO, which the function of the same name in the walk wrote
        // to the plot.
        EXPECT_EQ(screen.text(walk.field), theirs);
    }
}

// A grid row refused after another station's change is shown as stored by the next confirm; what was typed in
// it after the refusal goes with the message again, never in silence.
TEST_F(Conflicts, TypingAfterARefusalIsNotDroppedWithoutAWord)
{
    given({SUELOS.SuelNro, SUELOS.SuelDes}, {{1, before}});
    commit();
    auto screen = open([] { tsuelos(); });
    screen.clickCell(0, "Descripción");
    screen.keys(typed);
    atOtherStation([] {
        update(SUELOS, {{SUELOS.SuelDes, theirs}}, SUELOS.SuelNro == 1);
        commit();
    });
    screen.press("Alt+C");
    screen.expectMessage("SUELOS fue modificada.");
    // Typing again does not bring the row up to date: it was read as GUARDADO and AJENO is stored.
    // The second confirm is therefore refused as well, and this time it brings AJENO into the row.
    screen.clickCell(0, "Descripción");
    screen.keys("OTRO");
    screen.press("Alt+C");
    screen.expectMessage("SUELOS fue modificada.");
    EXPECT_EQ(screen.column("Descripción").front(), theirs);
    // The third typing starts from the row as just shown, which is the row as stored, so its
    // confirm finds no difference and OTRO is written.
    screen.clickCell(0, "Descripción");
    screen.keys("OTRO");
    screen.press("Alt+C");
    EXPECT_EQ(committed({SUELOS.SuelDes}, SUELOS.SuelNro == 1), (Rows{{"OTRO"}}));
}

// Once told of another station's change, the user may keep what was typed by reading the record again and
// answering No: the typed values are then written over the record as read, and what the user left alone shows
// the other station's values first, so that nothing is written back unseen.
// A new record refused by a taken key stays as typed: the next confirm would show the other station's
// record, and a key changed first takes the typing with it, so that the record is stored under it.
TEST_F(Conflicts, ANewRecordWhoseKeyWasTakenKeepsItsTypingUnderAnotherKey)
{
    QString type;
    auto screen = open([&] { tfamilias(type); });
    // T1 is not stored yet, so the screen takes it for a new type. The other station stores it
    // between this point and the confirm.
    screen.enter("Tipo", "T1");
    screen.type("Descripción", typed);
    atOtherStation([] {
        insert(FAMILIAS, {{FAMILIAS.FamiCod, "T1"}, {FAMILIAS.FamiDes, theirs}});
        commit();
    });
    screen.press("Alt+C");
    screen.expectMessage("Ya existe el registro");
    // The typing is still there after the refusal, and T2 is stored by nobody. The screen stays in
    // Insertar under the new key and the description goes along with it.
    screen.enter("Tipo", "T2");
    EXPECT_EQ(QStringList({screen.mode(), screen.text("Descripción")}), QStringList({"Insertar", typed}));
    screen.press("Alt+C"); // into its subtypes, which the way back commits
    screen.press("Esc");
    // Both types are stored: the other station's T1 as it wrote it, and T2 with the text that was
    // first typed under T1.
    EXPECT_EQ(
        committed({FAMILIAS.FamiCod, FAMILIAS.FamiDes}, FAMILIAS.FamiCod == "T1" || FAMILIAS.FamiCod == "T2"),
        (Rows{{"T1", theirs}, {"T2", typed}}));
}

TEST_F(Conflicts, NoToDiscardingKeepsTheTypedValuesOverTheRecordAsReadAndShowsTheRest)
{
    // This station types over the name and leaves the code alone, while the other changes both.
    // The name is thus in dispute, and the code has only to be shown as it now stands.
    insert(
        VARIED,
        {{VARIED.VariNro, 960}, {VARIED.VariCod, "C1"}, {VARIED.VariNom, before}, {VARIED.VariIcono, "uva"}});
    commit();
    Mode mode = Mode::Update;
    auto screen = open([&] { tvaried(0, mode); });
    screen.enter("Variedad", "960");
    screen.type("Nombre", typed);
    atOtherStation([] {
        update(VARIED, {{VARIED.VariCod, "C2"}, {VARIED.VariNom, theirs}}, VARIED.VariNro == 960);
        commit();
    });
    screen.press("Alt+C");
    screen.expectMessage("VARIED fue modificada.");
    // Entering the same number reads the record again, which would replace the typed name. That is
    // why the question comes here and not at a confirm.
    screen.enter("Variedad", "960");
    // No puts the typed name back over the record just read. The message that follows goes with a
    // screen that now shows the other station's C2, and storing it takes one more confirm.
    screen.answer("Descarta modificaciones (S/N)", Answer::No);
    screen.expectMessage("VARIED fue modificada.");
    EXPECT_EQ(QStringList({screen.text("Código"), screen.text("Nombre")}), QStringList({"C2", typed}));
    screen.press("Alt+C");
    // The stored row joins the two: the code C2, which this station saw before it confirmed, and
    // the name that its user kept.
    EXPECT_EQ(committed({VARIED.VariCod, VARIED.VariNom}, VARIED.VariNro == 960), (Rows{{"C2", typed}}));
}

} // namespace talmira

namespace talmira {

namespace {

/// A grid over the rows of one table, with one of them stored, and where its text is shown.
struct GridRow {
    QString name;
    // The table and the column are held by reference and not copied, so they have to be those of
    // the table objects and not temporaries.
    const Table& table;
    const Column<QString>& text;
    std::function<void()> program;
    std::function<void()> store;
    Condition record;
    QString column;
};

} // namespace

TEST_F(Conflicts, AGridRowChangedElsewhereSinceItWasShownIsShownAsStoredBeforeAnyKeystrokeIsApplied)
{
    // Both rows store the text "Venta", by which the steps below find the record in whatever else
    // the grid shows.
    const std::vector<GridRow> grids{
        {.name = "TRazRes",
         .table = RAZRES,
         .text = RAZRES.ResDes,
         .program = trazres,
         .store =
             [] {
                 insert(RAZRES, {{RAZRES.ResNro, 1}, {RAZRES.ResDes, "Venta"}});
             },
         .record = RAZRES.ResNro == 1,
         .column = "Descripción"},
        {.name = "TSuelos",
         .table = SUELOS,
         .text = SUELOS.SuelDes,
         .program = tsuelos,
         .store =
             [] {
                 insert(SUELOS, {{SUELOS.SuelNro, 99}, {SUELOS.SuelDes, "Venta"}});
             },
         .record = SUELOS.SuelNro == 99,
         .column = "Descripción"},
    };
    for (const GridRow& grid : grids) {
        SCOPED_TRACE(grid.name.toStdString());
        grid.store();
        commit();
        auto screen = open(grid.program);
        // Looks for either text, since the row reads Venta until the grid notices the change and
        // Otra afterwards. With neither on show it gives -1.
        const auto row = [&] {
            const auto texts = screen.column(grid.column);
            return int(texts.indexOf("Venta") >= 0 ? texts.indexOf("Venta") : texts.indexOf("Otra"));
        };
        // Takes the first row without asking whether there is one, so it may be used only while
        // the record is stored. Only committed values count.
        const auto stored = [&] {
            return committed({grid.text}, grid.record).at(0).at(0).toText().trimmed();
        };

        atOtherStation([&] {
            update(grid.table, {{grid.text, QString("Otra")}}, grid.record);
            commit();
        });
        // Taken while the grid still shows what it read on opening, and kept for the later steps,
        // because the text in the row is about to change.
        const int shown = row();
        screen.clickCell(shown, grid.column);
        // The first keystroke makes the grid compare its row with the stored one. The V is dropped
        // with the message, so the cell reads Otra and not a mix of the two.
        screen.keys("V");
        screen.expectMessage(grid.table.name() + " fue modificada.");
        EXPECT_EQ(screen.column(grid.column).at(shown), "Otra");
        // Leaving the row gives anything still pending in it its chance to be written. Otra in the
        // table shows that the dropped keystroke left nothing behind.
        screen.press("Down");
        EXPECT_EQ(stored(), "Otra");

        // Once seen, the stored row takes the keystrokes, and a change after the first of them is caught.
        screen.clickCell(shown, grid.column);
        screen.keys("Venta local");
        // This change comes after the typing, so no keystroke is left to notice it and the confirm
        // has to. "Venta local" is refused and "Tercera" stays stored.
        atOtherStation([&] {
            update(grid.table, {{grid.text, QString("Tercera")}}, grid.record);
            commit();
        });
        screen.press("Alt+C");
        screen.expectMessage(grid.table.name() + " fue modificada.");
        EXPECT_EQ(stored(), "Tercera");
        // Leaves the grid before its record is removed, so that the removal does not take the row
        // from under an open screen.
        screen.press("Esc");
        removeWhere(grid.table, grid.record);
        commit();
    }
}

TEST_F(Conflicts, ANewMenusOptionLeavesItsPictureKeyAndModifierToOtherEditors)
{
    if (onSqlite())
        GTEST_SKIP() << "The menu written on entering its grid holds the whole file until it is committed.";
    given({DAXMEN.MenuCod, DAXMEN.MenuNom}, {{800, "Pruebas"}});
    // The option has a value in each column that matters below, picture suelo, key S and modifier
    // 1, so that a change made elsewhere can be told from a value left as it was.
    given({OPCION.MenuCod, OPCION.MenuOpt, OPCION.MenuOptPrg, OPCION.MenuOptNom, OPCION.MenuOptHlp,
           OPCION.MenuBitmap, OPCION.MenuOptKey, OPCION.MenuOptMod},
          {{800, 1, "tsuelos", "Suelos", "Tipos de suelo", "suelo", "S", 1}});
    commit();
    // Takes a list, so that the other station can change several columns of the option in one
    // commit, as with the picture and the modifier below.
    const auto elsewhere = [this](std::initializer_list<Assignment> changes) {
        atOtherStation([&] {
            update(OPCION, changes, OPCION.MenuCod == 800);
            commit();
        });
    };
    // Reads the committed values of the five columns together. If this station wrote back a column
    // with its old value, it would show here, as S in place of L. The program is not among them.
    const auto options = [this] {
        return committed(
            {OPCION.MenuOptNom, OPCION.MenuOptHlp, OPCION.MenuBitmap, OPCION.MenuOptKey, OPCION.MenuOptMod},
            OPCION.MenuCod == 800);
    };
    auto screen = open([] {
        int menu = 0;
        tmenus2(menu);
    });
    screen.enter("Código", "800");
    screen.clickCell(0, "Nombre");
    // Before the first keystroke, and after it: neither stops the save of what this editor shows.
    elsewhere({{OPCION.MenuBitmap, QString("otro")}, {OPCION.MenuOptMod, 2}});
    // By now the stored picture and modifier are not those that were there when the screen opened.
    // The keystrokes are taken all the same, as the difference lies in columns that this editor
    // leaves to others.
    screen.keys("Tierras");
    elsewhere({{OPCION.MenuOptKey, QString("L")}});
    screen.press("Alt+C");
    screen.press("Esc"); // back to the menu, which commits
    // The name comes from this station, the picture, the key and the modifier from the other, and
    // the detail is still the one stored at the start.
    EXPECT_EQ(options(), (Rows{{"Tierras", "Tipos de suelo", "otro", "L", 2}}));

    // Its name, program and detail are compared as ever.
    screen.clickCell(0, "Detalle");
    screen.keys("Suelos y tierras");
    // The program is among the columns compared, so a change to it elsewhere refuses the row, even
    // though this station was typing only in the detail.
    elsewhere({{OPCION.MenuOptPrg, QString("tvaried")}});
    screen.press("Alt+C");
    screen.expectMessage("OPCION fue modificada.");
    screen.press("Esc");
    // The detail is still "Tipos de suelo": the refused typing was not carried in by the way back
    // to the menu, which commits.
    EXPECT_EQ(options(), (Rows{{"Tierras", "Tipos de suelo", "otro", "L", 2}}));
    screen.press("Esc");
}

} // namespace talmira

namespace talmira {

/// A screen that writes, or holds, a record as it opens, and the record.
struct HeldAsItOpens {
    QString name;
    const Table& table;
    // Has to be the key of a row that the fixture stores, with its values in the order of the
    // key's columns: specification, stage and analysis for ESPOPER.
    Key key;
    std::function<void()> program;
};

// Here the lock comes before the screen, so there is no typing to keep and no second confirm: the
// screen gives the message for a lock and closes.
TEST_F(Conflicts, ARecordHeldElsewhereClosesTheScreensThatWriteItAsTheyOpen)
{
    // The first two screens hold the specification, row 70 of ESPEC. TEspAnRa holds a single line
    // of it, in ESPOPER, so the lock and the message concern another table there.
    const std::vector<HeldAsItOpens> screens{{"TEspEtap",
                                              ESPEC,
                                              {70},
                                              [] {
                                                  int specification = 70;
                                                  tespetap(specification);
                                              }},
                                             {"TEspAnCo",
                                              ESPEC,
                                              {70},
                                              [] {
                                                  int specification = 70;
                                                  QString stage = "G0";
                                                  tespanco(specification, stage);
                                              }},
                                             {"TEspAnRa", ESPOPER, {70, "G0", "XR"}, [] {
                                                  int specification = 70;
                                                  QString stage = "G0", analysis = "XR";
                                                  tespanra(specification, stage, analysis);
                                              }}};
    for (const HeldAsItOpens& held : screens) {
        SCOPED_TRACE(held.name.toStdString());
        // Compares all the columns, as these screens may write while they open and a trace of that
        // could show in any of them.
        const auto stored = [&] { return committed(held.table.columns(), hasKey(held.table, held.key)); };
        const Rows before = stored();
        // Neither commits nor rolls back, so the lock outlasts this block and is in force when the
        // screen opens.
        atOtherStation([&] { findForUpdate(held.table, held.key); });
        auto screen = open(held.program);
        screen.expectMessage(held.table.name() + " reservado por otro");
        EXPECT_FALSE(screen.isOpen());
        // Lets the lock go before the next round, in which the first two screens need the same
        // specification.
        atOtherStation([] { rollback(); });
        EXPECT_EQ(stored(), before);
    }
}

} // namespace talmira
