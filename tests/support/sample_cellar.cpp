/*
 * Builds the small winery that database tests start from, and gives them short ways to place
 * orders and look at the result. The constructor stores the catalogues, the company and the login
 * first, because the winery, containers and lots made after them refer to that data, and commits
 * at the end. The order helpers report errors as test failures without stopping, so a key comes
 * back even when a call has failed. Two further helpers read the whole database, one returning its
 * contents as plain values, the other checking that its tables agree.
 */
#include "support/sample_cellar.h"

#include "database/tables/cellar.h"
#include "database/tables/companies.h"
#include "database/tables/operations.h"
#include "database/tables/products.h"
#include "database/tables/stock.h"
#include "runtime/session/login_globals.h"
#include "runtime/session/session.h"

namespace talmira {

namespace {

void storeCatalogues()
{
    // The third value is the base unit and the fourth the factor to it: 20 hl are 20 * 100 = 2000
    // l, while litres and kilos are their own base with factor 1.
    const std::vector<Unit> units = {
        {SampleCellar::litres, "l", SampleCellar::litres, 1, "Litros"},
        {SampleCellar::kilos, "kg", SampleCellar::kilos, 1, "Kilos"},
        {SampleCellar::hectolitres, "hl", SampleCellar::litres, 100, "Hectolitros"}};
    // The session is given the same list that the loop below stores in MEDIDA, so both must keep
    // the same symbols and factors.
    globales({.closingDate = QDate(2024, 4, 30), .units = units});
    for (const Unit& unit : units)
        insertIfNew(MEDIDA, {{MEDIDA.Cod_medida, unit.code},
                             {MEDIDA.MediSimb, unit.symbol},
                             {MEDIDA.MediBase, unit.base},
                             {MEDIDA.MediFact, unit.factor},
                             {MEDIDA.MediDes, unit.name},
                             {MEDIDA.MediCant, "S"}});
    for (const QString product : {"MALBEC", "SYRAH"})
        insertIfNew(PRODUCTO, {{PRODUCTO.ElabNro, product},
                               {PRODUCTO.ElabNom, "VINO " + product},
                               {PRODUCTO.ElabTipo, "P"},
                               {PRODUCTO.Cod_medida, SampleCellar::litres}});
    for (const auto& [code, type, name] : {std::tuple{"MOVLOT", "M", "TRASIEGO"},
                                           {"MOVVAS", "T", "TRASLADO"},
                                           {"SULFIT", "C", "SULFITADO"},
                                           {"LAVADO", "F", "LAVADO"}})
        insertIfNew(OPERA, {{OPERA.OperCod, code}, {OPERA.OperTipo, type}, {OPERA.OperDesc, name}});
}

void storeCompany()
{
    insertIfNew(EMPRESA, {{EMPRESA.EmprNro, 1}, {EMPRESA.EmprNom, "VIÑAS DEL SUR"}});
    insertIfNew(OBJETOS, {{OBJETOS.ObjCod, mapcode::root}, {OBJETOS.objTipo, "M"}});
    // objPadre repeats the code of the root row stored just before, which makes the company its
    // child in the map.
    insertIfNew(OBJETOS, {{OBJETOS.ObjCod, mapcode::ofCompany(1)},
                          {OBJETOS.objTipo, "N"},
                          {OBJETOS.objPadre, mapcode::root},
                          {OBJETOS.objEmpr, 1}});
    setLocals("usuario", 1);
    setLocals("nucleo", 1);
}

} // namespace

SampleCellar::SampleCellar()
{
    storeCatalogues();
    storeCompany();
    winery = createWinery({.company = 1, .number = 1, .name = "BODEGA CENTRAL", .shortName = "CEN"});
    int number = 0;
    // The loop runs over the addresses of the members, so tank1 becomes TK1 and tank4 becomes TK4.
    for (qint64* tank : {&tank1, &tank2, &tank3, &tank4})
        *tank =
            createContainer({winery, ContainerType::Tank, QString("TK%1").arg(++number), 20, hectolitres});
    store =
        createContainer({.parent = winery, .type = ContainerType::Store, .code = "ALM", .multiLot = true});
    leg = createLeg({.winery = winery, .levels = {3, 3}});
    // `location` computes its code from `leg`, so the leg has to exist before a barrel is placed
    // on it.
    barrel1 = createContainer({location(1, 1), ContainerType::Vessel, "B1", 225, litres});
    barrel2 = createContainer({location(1, 2), ContainerType::Vessel, "B2", 225, litres});
    malbec = enterLot({tank1, "MALBEC", 2023, {1000, litres}});
    syrah = enterLot({tank2, "SYRAH", 2023, {500, litres}});
    // A test that undoes its own work comes back to this state.
    commit();
}

SampleCellar::~SampleCellar()
{
    resetSession();
}

SampleLine racking(qint64 origin, qint64 destination, Decimal amount, int unit)
{
    return {"MOVLOT", {.origin = origin, .destination = destination, .quantity = {amount, unit}}};
}

// The quantity keeps its default here, unlike in `racking`, which states an amount and a unit.
SampleLine transfer(qint64 vessel, qint64 destination)
{
    return {"MOVVAS", {.origin = vessel, .destination = destination}};
}

OrderKey draftOrder(const std::vector<SampleLine>& lines, LineKey parent)
{
    OrderKey order;
    EXPECT_EQ(createOrder({.description = "TRASIEGOS", .plannedStart = now(), .parent = parent, .winery = 1},
                          order),
              0);
    for (const SampleLine& line : lines)
        EXPECT_EQ(addLine(order, line.operation, line.work), 0);
    commit();
    return order;
}

// The diagnostics are dropped and a non-zero error fails the test, so an order that is meant to be
// refused needs `draftOrder` and its own call of `pprogramar`.
OrderKey programmedOrder(const std::vector<SampleLine>& lines, LineKey parent)
{
    const OrderKey order = draftOrder(lines, parent);
    OrderDiagnostics diagnostics;
    int error = 0;
    pprogramar(order, CheckMode::Normal, diagnostics, error);
    EXPECT_EQ(error, 0);
    return order;
}

// An empty container gives an empty string; several lots appear in the order in which `lotsIn`
// returns them.
QString held(qint64 container)
{
    QStringList lots;
    for (const Lot& lot : lotsIn(container))
        lots << lot.elaboration.product + u' ' + lot.quantity.amount.toString();
    return lots.join(", ");
}

// Rows are sorted by the keys of their table, so equal contents compare equal whatever order the
// database would pick. A table without rows gets no entry, because the map is touched only inside
// the inner loop.
std::map<QString, Rows> everyTable()
{
    std::map<QString, Rows> tables;
    for (const Table* table : allTables()) {
        for (const Row& row : from(*table).orderBy({table->keys().begin(), table->keys().end()}).all())
            tables[table->name()].push_back(row.valuesOf(table->columns()));
    }
    return tables;
}

void expectSoundBooks()
{
    for (const Row& lot : from(LOTES).all()) {
        const qint64 number = lot[LOTES.LoteNro];
        SCOPED_TRACE("lot " + std::to_string(number));
        // The quantity on the lot repeats the sum of its movements: +1000 and -400 must leave 600
        // there.
        EXPECT_EQ(from(STOCK).where(STOCK.stkmLote == number).value(sumOf(STOCK.stkmCant)),
                  lot[LOTES.LoteCant]);
        const auto places =
            from(LOTDEP).join(OBJETOS, OBJETOS.ObjCod == LOTDEP.ObjCod).where(LOTDEP.LoteNro == number).all();
        // A finished lot stands nowhere and has exactly 0 left; any other stands in one container
        // with more than 0. A lot drawn down to 0 but not marked F therefore fails.
        const bool finished = lot[LOTES.LoteStat] == "F";
        EXPECT_EQ(places.size(), finished ? 0u : 1u);
        EXPECT_TRUE(finished ? lot[LOTES.LoteCant] == 0 : lot[LOTES.LoteCant] > 0);
        // LOTDEP repeats the lot's elaboration and the container's parent, and a move that updates
        // only one side shows up here.
        for (const Row& place : places)
            EXPECT_EQ(place.valuesOf({LOTDEP.loteElabNr, LOTDEP.loteObjPad, OBJETOS.PileNro}),
                      (std::vector<Value>{lot[LOTES.ElabNro], place[OBJETOS.objPadre], lot[LOTES.LotePile]}));
    }
    for (const Row& single : from(OBJETOS)
                                 .join(DEPOSITO, DEPOSITO.PileNro == OBJETOS.PileNro)
                                 .where(DEPOSITO.PileMulti != "S")
                                 .all())
        EXPECT_LE(lotsIn(single[OBJETOS.ObjCod]).size(), 1u);
    for (const qint64 location : from(OBJETOS).where(OBJETOS.objTipo == "U").values(OBJETOS.ObjCod))
        EXPECT_LE(containersIn(location).size(), 1u);
}

} // namespace talmira
