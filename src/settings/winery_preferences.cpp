#include "cellar/programs.h"
#include "database/tables/cellar.h"
#include "database/tables/losses.h"
#include "database/tables/products.h"
#include "database/tables/settings.h"
#include "database/tables/specifications.h"
#include "forms/settings_screen.h"
#include "products/programs.h"
#include "settings/programs.h"
#include "stock/programs.h"

namespace talmira {

namespace {

// Both causes are rows of CAUSAS; each is looked up into a name of its own.
const Alias<LossCauses> adjustmentCause("ajuste");

/// Of adjustments, losses, depreciation and VAT.
const Mask percentage = digits(3, 2);

const std::array<Column<Decimal>, 5>& depreciation()
{
    static const std::array<Column<Decimal>, 5> years = {
        PREFEREN.PrfAmort1, PREFEREN.PrfAmort2, PREFEREN.PrfAmort3, PREFEREN.PrfAmort4, PREFEREN.PrfAmort5};
    return years;
}

/// An empty first year brings the usual plan into all five; a first year that is set leaves the others alone.
void usualPlanUnlessFirstYearSet(Form& form)
{
    if (form[PREFEREN.PrfAmort1] != 0)
        return;
    const std::array<Decimal, 5> usual = {80, 10, 7, 3, 0};
    for (size_t year = 0; year < usual.size(); ++year)
        form.set(depreciation()[year], usual[year]);
}

/// The five years must make up the whole, to the nearest unit.
void checkPlanTotal(const Form& form)
{
    Decimal total;
    for (const Column<Decimal>& year : depreciation())
        total = total + form[year];
    refuseIf(total < 99.5_d || total >= 100.5_d, "Los porcentajes de Amortización deben sumar 100");
}

/// A unit left empty means litres, whether it was stored so or picked so.
void emptyUnitIsLitres(Form& form, const Column<int>& unit)
{
    if (form[unit] == 0)
        form.set(unit, 1);
}

/// A code that the list does not offer is taken, on leaving the list, as its empty entry.
void offeredOrEmpty(Form& form, const Column<int>& unit, const std::vector<Choice>& offered)
{
    if (std::ranges::find(offered, Value(form[unit]), &Choice::value) == offered.end())
        form.set(unit, 0);
}

/// The campaign closes at the end of August unless the winery says otherwise.
void emptyClosingIsAugust(Form& form)
{
    if (!form[PREFEREN.PrfFchCam].isValid())
        form.set(PREFEREN.PrfFchCam, QDate(2002, 8, 31));
}

/// What a stored row shows in place of its empty values. Only the values being edited take them: the values
/// as read stay as stored, so the save does not mistake them for another station's change, and writes them.
void completeStoredRow(Form& form)
{
    for (const Column<int>& unit : {PREFEREN.PrfUnVoDep, PREFEREN.PrfUnVoVas, PREFEREN.PrfUnVoTot,
                                    PREFEREN.PrfVacMed, PREFEREN.PrfTolMed})
        emptyUnitIsLitres(form, unit);
    emptyClosingIsAugust(form);
    usualPlanUnlessFirstYearSet(form);
}

/// A code of the preferences that names a row of another table.
struct NamedRow {
    Term code;
    const Table& table;
    QString what;
    bool zeroIsNone = false;

    QString absence() const { return "No existe " + what + "."; }
};

/// A new database holds none of the rows that the seeded preferences name, and the save needs them: the
/// status line says which are missing, as most of the pickers can add them.
void tellWhatIsMissing(SettingsScreen& screen, const std::vector<NamedRow>& named)
{
    QStringList missing;
    for (const NamedRow& row : named) {
        const Value code = screen.value(row.code);
        if (!(row.zeroIsNone && code.isEmpty()) && !find(row.table, {code}))
            missing << row.what;
    }
    missing.removeDuplicates(); // both causes
    if (screen.isOpen())
        screen.setStatus(missing.isEmpty() ? QString() : "Faltan en la base: " + missing.join(", ") + ".");
}

} // namespace

void tprefotras()
{
    SettingsScreen screen({.name = "TPrefOtras",
                           .title = "Preferencias de Bodega",
                           .helpTopic = 105,
                           .picture = "herramientas"},
                          PREFEREN, "No se pueden eliminar las preferencias del sistema.");
    // What was typed over another station's save is dropped, and the row shows as stored.
    screen.onConflict(AfterConflict::always(AfterConflict::ShowStored));
    // The moves walk every row of the table, the seed's row 9 among them, but only to show its values.
    screen.movesCopyingValues();

    std::vector<Unit> units;
    int unitCount = 0;
    pgetunidcomp(1, u'C', units, unitCount);
    std::vector<Choice> unitList = {{0, ""}};
    for (const Unit& unit : units)
        unitList.push_back({unit.code, unit.name});
    const auto unitField = [&](const QString& label, const Column<int>& unit) -> Field& {
        return screen.field(label, unit).choices(unitList).rule([&screen, &unitList, unit] {
            offeredOrEmpty(screen, unit, unitList);
        });
    };
    const auto volumeUnit = [&](const QString& label, const Column<int>& unit) {
        unitField(label, unit).lookUp(MEDIDA, "No existe Medida.").rule([&screen, unit] {
            emptyUnitIsLitres(screen, unit);
        });
    };

    // A flag stored blank shows unticked, and is written back "N" once the user has passed through it.
    const auto flag = [&](const QString& label, const Column<QString>& column) -> Field& {
        return screen.field(label, column).checkBox();
    };

    // No cause, 0, is always allowed.
    std::vector<NamedRow> named;
    // A row just added through a picker is no longer missing once its code is accepted.
    const auto recount = [&] { tellWhatIsMissing(screen, named); };
    const auto cause = [&](const QString& label, const Column<int>& code, const LossCauses& causes) {
        named.push_back({code, causes, "Causas", true});
        screen.field(label, code)
            .lookUpUnlessEmpty(causes, named.back().absence())
            .prompt(wselcaus)
            .rule(recount);
        screen.echo(causes.mermdes);
    };

    screen.page("Unidades");
    volumeUnit("Nivel en depósitos", PREFEREN.PrfUnVoDep);
    volumeUnit("Nivel en vasijas", PREFEREN.PrfUnVoVas);
    volumeUnit("En totales", PREFEREN.PrfUnVoTot);

    screen.page("Ajustes");
    cause("Causa del ajuste", PREFEREN.PrfAjusCod, adjustmentCause);
    screen.field("% de ajuste en vasijas", PREFEREN.PrfAjusVas).mask(percentage);
    screen.field("% de ajuste en depósitos", PREFEREN.PrfAjusDep).mask(percentage);
    flag(" Chequear capacidad de depósitos al cumplir movimientos", PREFEREN.PrfChqCap).helpTopic(328908);
    flag(" Siempre Solicitar Máquinas y Operarios al cumplir movimientos", PREFEREN.PrfAllways);

    screen.page("Mermas");
    cause("Causa de merma", PREFEREN.PrfMermCod, CAUSAS);
    screen.field("% anual en vasijas de madera", PREFEREN.PrfMermVas).mask(percentage);
    screen.field("% anual en otros recipientes", PREFEREN.PrfMermDep).mask(percentage);

    screen.page("Amortizaciones");
    screen.heading("Amortización de Vasijas");
    const QStringList years = {"1er Año", "2º Año", "3er Año", "4º Año", "5º Año"};
    std::vector<Field*> plan;
    for (qsizetype year = 0; year < years.size(); ++year)
        plan.push_back(&screen.field(years[year], depreciation()[size_t(year)]).mask(percentage));
    plan.front()->rule([&screen] { usualPlanUnlessFirstYearSet(screen); });
    plan.back()->rule([&screen] { checkPlanTotal(screen); });

    screen.page("Otros");
    screen.field("Fecha de Cierre de Campaña", PREFEREN.PrfFchCam).rule([&screen] {
        emptyClosingIsAugust(screen);
    });
    named.push_back({PREFEREN.PrfResNro, RAZRES, "Razón de Reserva"});
    screen.field("Razón de Reserva para Ordenes de Trabajo", PREFEREN.PrfResNro)
        .lookUp(RAZRES, named.back().absence())
        .within(1, 999, "Campo Razón de Reserva para Trabajos fuera del rango")
        .prompt(wselraz)
        .rule(recount)
        .helpTopic(328375);
    screen.echo(RAZRES.ResDes);
    screen.field("Considerar rango a mismo nivel si diferencia menor que", PREFEREN.PrfTolVol)
        .mask(digits(7, 2));
    unitField({}, PREFEREN.PrfTolMed).beside().rule([&screen] {
        emptyUnitIsLitres(screen, PREFEREN.PrfTolMed);
    });
    screen.field("Fecha de bloqueo", PREFEREN.PrfFchBloq);
    screen.field("Inicio de Semana", PREFEREN.PrfIniSem)
        .choices({{"Lunes", "Lunes"},
                  {"Domingo", "Domingo"},
                  {"Martes", "Martes"},
                  {"Miércoles", "Miércoles"},
                  {"Jueves", "Jueves"},
                  {"Viernes", "Viernes"},
                  {"Sabado", "Sábado"}})
        .showingFirstChoiceForOthers()
        .byDefault("Lunes");
    screen.field("Tasa de Iva", PREFEREN.PrfTasaIva).mask(percentage);

    screen.page("e-Tessary Stock");
    screen.field("Código de Proveedor", PREFEREN.PrfCodProv);
    screen.field("Razón Social del Proveedor", PREFEREN.PrfRzSocPr);
    screen.field("Deposito para movimientos de stock", PREFEREN.PrfDepMov);
    screen.field("Depósito para Salidas de Ventas", PREFEREN.PrfDepSal);
    screen.field("Directorio de exportación", PREFEREN.PrfDirExp);
    screen.field("Directorio de respaldo", PREFEREN.PrfDirExpR);
    screen.field("Código Moneda Extranjera", PREFEREN.PrfCodMonE);
    screen.field("Código Tipo de Cambio", PREFEREN.PrfTipCam);

    screen.page("Contratos Lts. 3º");
    screen.field("Texto al pie del contrato", PREFEREN.PrfTxtCont).mask(chars(1500)).notes(12);

    screen.page("e-Tessary Compras");
    // A code that names a row of another table, shown by its name beside it.
    const auto purchaseDefault = [&](const QString& label, const auto& code, const Table& table,
                                     const QString& what, auto picker, const Term& name) {
        named.push_back({code, table, what});
        screen.field(label, code)
            .lookUp(table, named.back().absence())
            .keepingWhatWasFoundWhenRefused()
            .prompt(picker)
            .rule(recount);
        screen.echo(name);
    };
    purchaseDefault("Bodega por Defecto", PREFEREN.PrfBodeCom, BODEGAS, "Bodegas", wselbodega,
                    BODEGAS.bodeNom);
    purchaseDefault(
        "Depósito por Defecto", PREFEREN.PrfDepoCom, DEPOSITO, "Recipiente/almacén",
        [](qint64& container) { wseldepo("S", container); }, DEPOSITO.PileCod);
    purchaseDefault("Super Tipo por Defecto", PREFEREN.PrfSuperTi, SUPERTIP, "Super tipo de producto",
                    wselsupertipo, SUPERTIP.STipoDes);
    purchaseDefault("Especificación por Defecto", PREFEREN.PrfDefaSpe, ESPEC, "Especificación", wselespec,
                    ESPEC.specDes);
    screen.endPages();

    screen.onNew([&] {
        screen.set(PREFEREN.PrfVacMed, 1);
        tellWhatIsMissing(screen, named);
    });
    screen.onLoad([&] {
        completeStoredRow(screen);
        tellWhatIsMissing(screen, named);
    });
    screen.run();
}

} // namespace talmira
