#include "shell/seed/seed.h"

#include "cellar/programs.h"
#include "companies/programs.h"
#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/companies.h"
#include "database/tables/operations.h"
#include "database/tables/products.h"
#include "database/tables/samples.h"
#include "database/tables/security.h"
#include "database/tables/settings.h"
#include "database/tables/specifications.h"
#include "forms/messages.h"
#include "forms/rules/refusal.h"
#include "platform/files/whole_file.h"
#include "runtime/session/passwords.h"
#include "sample_winery/programs.h"
#include "shell/login/station_key.h"

#include <QDir>

namespace talmira {

namespace {

/// The row of user 1, or nothing when it is stored already.
std::optional<Row> newAdministrator(std::optional<Credentials> given)
{
    if (find(USUARI, {administrator}))
        return {};
    if (!given)
        given = administratorInSettings();
    refuseIf(!given,
             "No se puede crear el administrador: indique su nombre y su contraseña en TALMIRA_ADMIN_USER y "
             "TALMIRA_ADMIN_PASSWORD.");
    refuseIf(trimmedRight(given->name).size() > USUARI.UsuaNom.mask().width
                 || trimmedRight(given->password).size() > passwordMask().width,
             "El nombre y la contraseña del administrador tienen como máximo 10 caracteres.");
    return Row(USUARI, {{USUARI.UsuaCod, administrator},
                        {USUARI.UsuaNom, given->name.toUpper()},
                        {USUARI.UsuaPwd, hashClave(given->password.toUpper())}});
}

void seedUnits()
{
    const struct {
        int code;
        const char* symbol;
        const char* name;
    } units[] = {{0, "", "Sin medida"}, {1, "l", "Litros"}, {2, "kg", "Kilogramos"}, {3, "un.", "Unidades"}};
    for (const auto& [code, symbol, name] : units) {
        insertIfNew(MEDIDA, {{MEDIDA.Cod_medida, code},
                             {MEDIDA.MediSimb, symbol},
                             {MEDIDA.MediDes, name},
                             {MEDIDA.MediBase, code},
                             {MEDIDA.MediFact, 1},
                             {MEDIDA.MediCant, code == 0 ? "N" : "S"},
                             {MEDIDA.MediDosis, "N"},
                             {MEDIDA.MediAnalis, "N"}});
    }
}

void seedPreferences()
{
    insertIfNew(PREFEREN, {{PREFEREN.prefCod, 0},
                           {PREFEREN.PrfFchCam, QDate(today().year(), 4, 30)},
                           {PREFEREN.PrfMermCod, 1},
                           {PREFEREN.PrfAjusCod, 1},
                           {PREFEREN.PrfUnVoDep, 1},
                           {PREFEREN.PrfUnVoVas, 1},
                           {PREFEREN.PrfUnVoTot, 1},
                           {PREFEREN.PrfResNro, 1}});
    insertIfNew(PREFEREN, {{PREFEREN.prefCod, 9}, {PREFEREN.PrfMemo, "Orvenda"}});
    insertIfNew(PREFETIQ, Row(PREFETIQ));
}

void seedCatalogues()
{
    for (const auto& [code, name] : {std::pair("UVA", "INGRESO DE UVA"),
                                     {"TRANSPORTE", "TRANSPORTE"},
                                     {"COMPRA", "COMPRA DE PRODUCTOS"},
                                     {"AJUSTE", "AJUSTE DE CANTIDAD"},
                                     {"ENVASA", "ENVASADOS"},
                                     {"MOVLOT", "MOVIMIENTO DE LOTES"}})
        insertIfNew(COSTCONC, {{COSTCONC.ConcCod, code}, {COSTCONC.ConcDes, name}, {COSTCONC.ConcTipo, "B"}});

    insertIfNew(ETAPAS, Row(ETAPAS));
    insertIfNew(PRODUCTO, {{PRODUCTO.ElabBaja, "S"}, {PRODUCTO.ElabLotes, "N"}, {PRODUCTO.ElabElabs, "N"}});
    insertIfNew(ESPEC, {{ESPEC.SpecNro, 0},
                        {ESPEC.specObs, "Especificación auxiliar (productos sin especificación)."}});
    insertIfNew(ESPEC, {{ESPEC.SpecNro, 9999},
                        {ESPEC.specDes, "Otras"},
                        {ESPEC.specObs, "Especificación auxiliar ( Importador de Compras )."},
                        {ESPEC.ElabEtap, "ENTRADA"}});
    insertIfNew(
        LABORATO,
        {{LABORATO.LaboNro, 1}, {LABORATO.LaboNom, "LABORATORIO PROPIO"}, {LABORATO.LaboAbrv, "LABPR"}});
    insertIfNew(PROPIETA, {{PROPIETA.PropNro, 1}, {PROPIETA.PropNom, "BODEGA"}, {PROPIETA.PropBaja, "N"}});
    insertIfNew(OPERA, {{OPERA.OperCod, "MOVLOT"},
                        {OPERA.OperDesc, "MOVIMIENTO DE LOTES"},
                        {OPERA.OperTipo, "M"},
                        {OPERA.OperMov, "C"}});
    insertIfNew(
        OPERA, {{OPERA.OperCod, "MOVVAS"}, {OPERA.OperDesc, "MOVIMIENTO DE VASIJAS"}, {OPERA.OperTipo, "T"}});
}

void recordReorganisation()
{
    insertIfNew(REORGDB, {{REORGDB.ExeTS, dateTime().withSeconds().format(now())},
                          {REORGDB.ExeFName, "QARDO.EXE"},
                          {REORGDB.ExeFSize, 590361},
                          {REORGDB.ExeFDate, QDate(2021, 11, 25)},
                          {REORGDB.ExeID, 1},
                          {REORGDB.ExeType, "QARDO"},
                          {REORGDB.ExePath, QDir::toNativeSeparators(QDir::currentPath())},
                          {REORGDB.ExeUser, networkUserName().toUpper()},
                          {REORGDB.ExeStation, stationKey()}});
}

void importIfPresent(const char* file, const std::function<void()>& import, const char* missing)
{
    if (!QFile::exists(file))
        return warn(missing);
    // Nothing else rests on an import: a file that cannot be read is reported, and the seed goes on.
    try {
        import();
    } catch (const FileError& failure) {
        warn(QString::fromUtf8(failure.what()));
    }
}

void importFiles()
{
    importIfPresent(
        "vinos.dbf", [] { notInstalled("pupdatevino"); }, "No se encontró Tabla de Tipos de Vino");
    importIfPresent("variedades.dbf", pupdatevaried, "No se encontró Tabla de Variedades de Uva");
    importIfPresent(
        "daxdef.dbf", [] { notInstalled("pupdatedaxdef"); }, "No se encontró Tabla de Campos Definidos");
}

/// Every step leaves alone what an earlier run of the seed stored, so a run that was cut short, at any of its
/// commits, is finished by running the seed again.
void seed(const std::optional<Credentials>& credentials, const std::function<void()>& imports)
{
    const auto user = newAdministrator(credentials);
    {
        const Savepoint undoneOnFailure;
        pmantnum();
        // The first number goes to the map's root, once.
        if (from(NUMERA).where(NUMERA.NumCod == int(Numerator::MapObject)).value(NUMERA.NumUlt)
            < mapcode::root)
            nextNumber(Numerator::MapObject);
        if (user)
            insertIfNew(USUARI, *user);
        insertIfNew(OBJETOS, {{OBJETOS.ObjCod, mapcode::root}, {OBJETOS.objTipo, "M"}});
        insertIfNew(EMPRESA, {{EMPRESA.EmprNro, 1}, {EMPRESA.EmprNom, "CENTRAL"}});
        qint64 node = 0;
        pcrearnucleo(1, node);

        seedUnits();
        seedPreferences();
        seedCatalogues();
        pdefaultstmov();
        seedMenus();
        commit(); // before the imports, whose messages wait for the user
    }
    imports();
    // The very last step: without this record the seed is unfinished, and the next start runs it again.
    recordReorganisation();
    commit();
}

} // namespace

bool seedFinished()
{
    return from(REORGDB).where(REORGDB.ExeType == "QARDO").exists();
}

std::optional<Credentials> administratorInSettings()
{
    const Credentials given{setting("admin_user"), setting("admin_password")};
    return isBlank(given.name) || isBlank(given.password) ? std::nullopt : std::optional(given);
}

void seedRows(const std::optional<Credentials>& credentials)
{
    seed(credentials, [] {});
}

void adefaults(const std::optional<Credentials>& credentials)
{
    seed(credentials, importFiles);
}

void seedSample(const std::optional<Credentials>& credentials)
{
    // The sample draws numbers and moves wine as it goes, and cannot tell what a start that was cut short
    // left of it: its file holds nothing else, so all but the administrator is cleared and it starts afresh.
    // The audit lines stay, as they do everywhere.
    for (const Table* table : allTables()) {
        if (table->keepsRows())
            continue;
        if (table == &USUARI)
            removeWhere(USUARI, USUARI.UsuaCod != administrator);
        else
            removeWhere(*table, {});
    }
    commit();
    // The sample is filled before the record of the seed's end, which a finished sample needs as well.
    seed(credentials, [] {
        pambusuario(administrator, 1); // what the areas add, they add as this user of this company
        fillSampleWinery();
    });
}

} // namespace talmira
