/*
 * Prepares the session for one user in one company; plogin calls it before committing. Winery and
 * laboratory preferences come from row 0 of their tables, with an empty row in place of a missing
 * one. Single values go into the session store by name through setLocals, while the closing date,
 * units and menus travel together in one LoginGlobals object. The status line names each stage and
 * is cleared at the end.
 */
#include "database/query.h"
#include "database/tables/companies.h"
#include "database/tables/settings.h"
#include "forms/messages.h"
#include "products/programs.h"
#include "runtime/errors/errors.h"
#include "runtime/session/login_globals.h"
#include "runtime/session/session.h"
#include "runtime/session/unit_conversion.h"
#include "security/programs.h"
#include "shell/programs.h"
#include "ui/icon_list.h"

namespace talmira {

namespace {

constexpr int litres = 1;

// Returns one of its two arguments unconverted, so a caller that needs a number converts it, as
// toleranceInLitres does.
Value orElse(const Value& value, const Value& fallback)
{
    return value.isEmpty() ? fallback : value;
}

void storeLaboratoryParameters()
{
    // Only the first four values have a fallback; the coefficients and texts are stored as read,
    // even when blank.
    const Row row = find(PREFLABO, {0}).value_or(Row(PREFLABO));
    setLocals("factorsoda", orElse(row[PREFLABO.LaboFact], 1));
    setLocals("publicarauto", orElse(row[PREFLABO.LPrfPubAut], "S"));
    setLocals("trabajosauto", orElse(row[PREFLABO.LPrfTrabAu], "N"));
    setLocals("directasauto", orElse(row[PREFLABO.LPrfMuesAu], "N"));
    setLocals("labP1", row[PREFLABO.LPrfCoef1]);
    setLocals("labP2", row[PREFLABO.LPrfCoef2]);
    setLocals("labP3", row[PREFLABO.LPrfCoef3]);
    setLocals("labP4", row[PREFLABO.LPrfTenAzu]);
    setLocals("txtCS1", row[PREFLABO.LPrfTxtCS1]);
    setLocals("txtCS2", row[PREFLABO.LPrfTxtCS2]);
}

std::vector<Unit> storedUnits()
{
    std::vector<Unit> units;
    pgetunidades(u' ', units);
    return units;
}

Decimal toleranceInLitres(const Row& preferences)
{
    // A tolerance stored without a unit is taken to be in litres already, the same reading that
    // the preferences screen gives an empty unit.
    Decimal tolerance;
    int unit = 0;
    pconvertir(preferences[PREFEREN.PrfTolVol], orElse(preferences[PREFEREN.PrfTolMed], litres).to<int>(),
               litres, tolerance, unit);
    return tolerance;
}

} // namespace

void pambusuario(int user, int company)
{
    setLocals("usuario", user);
    setLocals("nucleo", company);

    showStatus("Cargando preferencias de bodega...");
    const Row preferences = find(PREFEREN, {0}).value_or(Row(PREFEREN));
    // A blank flag or a missing preferences row counts as "S".
    setLocals("chequearcap", orElse(preferences[PREFEREN.PrfChqCap], "S"));

    showStatus("Cargando parámetros de laboratorio...");
    storeLaboratoryParameters();

    showStatus("Cargando tipos de movimiento por defecto...");
    // Held by a shared pointer because the session store is given the rows too, and needs them
    // after this function ends.
    const auto movementTypes =
        std::make_shared<std::vector<Row>>(from(TMOVDEF).orderBy({TMOVDEF.prfTMNro}).all());
    if (movementTypes->empty())
        perrorx(ErrorCode::NoDefaultMovementTypes, "PambUsuario", "Prepara sesión de usuario", {},
                ErrorReport::LogAndWindow);

    showStatus("Cargando tabla de unidades de medida...");
    // The three volume units go in as stored here, without the litres fallback that the tolerance
    // gets.
    LoginGlobals globals{.closingDate = preferences[PREFEREN.PrfFchCam],
                         .reservationReason = preferences[PREFEREN.PrfResNro],
                         .volumeUnits = {preferences[PREFEREN.PrfUnVoDep], preferences[PREFEREN.PrfUnVoVas],
                                         preferences[PREFEREN.PrfUnVoTot]},
                         .units = storedUnits()};

    showStatus("Cargando menús de la interfaz gráfica...");
    pgetmenus(user, 9001, 9012, globals.menus.object);
    pgetmenus(user, 9101, 9112, globals.menus.selection);
    // The object is moved away here, so both menu lists have to be loaded before this line and
    // nothing may use it afterwards.
    globales(std::move(globals));

    showStatus("Estableciendo Ambiente de Usuario");
    setLocals("tmovdef", movementTypes);
    // The count comes from the same vector as "tmovdef"; code that replaces one must replace the
    // other.
    setLocals("topetmovdef", movementTypes->size());
    // A company in "AR" gets "C" and one with another country code "U"; without a company row the
    // value is not set here.
    if (const auto row = find(EMPRESA, {company}))
        setLocals("camiones", (*row)[EMPRESA.EmpCodPais] == "AR" ? "C" : "U");
    setLocals("integrador", "N");
    setLocals("heredarcostes", "S");
    overlay("siembra", "letrah");
    overlay("riego", "letrah");
    setLocals("razonReserva", preferences[PREFEREN.PrfResNro]);
    setLocals("fechaBloqueo", preferences[PREFEREN.PrfFchBloq]);
    setLocals("kilos", 2);
    setLocals("unidades", 3);
    setLocals("mismoNivel", toleranceInLitres(preferences));
    setLocals("mapaActual", 0);
    showStatus({});
}

} // namespace talmira
