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

/// The pages of the preferences, each declared on the screen by one function, and what their fields share:
/// the list of units, and the codes that name rows of other tables, which the status line counts. The fields'
/// rules hold it, so it stays where it is while the screen runs.
class PreferencePages {
public:
    explicit PreferencePages(SettingsScreen& screen);
    PreferencePages(const PreferencePages&) = delete;
    PreferencePages& operator=(const PreferencePages&) = delete;

    void unitsPage();
    void adjustmentsPage();
    void lossesPage();
    void depreciationPage();
    void othersPage();
    void stockLinkPage();
    void contractsPage();
    void purchaseLinkPage();

    /// A new database holds none of the rows that the seeded preferences name, and the save needs them: the
    /// status line says which are missing, as most of the pickers can add them. It is told again as each such
    /// code is accepted, so a row just added through a picker is no longer missing.
    void tellWhatIsMissing();

private:
    Field& unitField(const QString& label, const Column<int>& unit);
    void volumeUnit(const QString& label, const Column<int>& unit);
    Field& flag(const QString& label, const Column<QString>& column);
    void cause(const QString& label, const Column<int>& code, const LossCauses& causes);
    /// A code that names a row of another table, shown by its name beside it.
    template <typename Code, typename Picker>
    void purchaseDefault(const QString& label, const Code& code, const Table& table, const QString& what,
                         Picker picker, const Term& name);

    SettingsScreen& m_screen;
    std::vector<Choice> m_units = {{0, ""}};
    std::vector<NamedRow> m_named;
};

PreferencePages::PreferencePages(SettingsScreen& screen) : m_screen(screen)
{
    std::vector<Unit> units;
    int unitCount = 0;
    pgetunidcomp(1, u'C', units, unitCount);
    for (const Unit& unit : units)
        m_units.push_back({unit.code, unit.name});
}

void PreferencePages::tellWhatIsMissing()
{
    QStringList missing;
    for (const NamedRow& row : m_named) {
        const Value code = m_screen.value(row.code);
        if (!(row.zeroIsNone && code.isEmpty()) && !find(row.table, {code}))
            missing << row.what;
    }
    missing.removeDuplicates(); // both causes
    if (m_screen.isOpen())
        m_screen.setStatus(missing.isEmpty() ? QString() : "Faltan en la base: " + missing.join(", ") + ".");
}

Field& PreferencePages::unitField(const QString& label, const Column<int>& unit)
{
    // A code that the list does not offer shows as no unit, and is taken so as the user leaves the list.
    return m_screen.field(label, unit).choices(m_units).takingWhatItShowsOnLeaving();
}

void PreferencePages::volumeUnit(const QString& label, const Column<int>& unit)
{
    unitField(label, unit).lookUp(MEDIDA, "No existe Medida.").rule([this, unit] {
        emptyUnitIsLitres(m_screen, unit);
    });
}

// A flag stored blank shows unticked, and is written back "N" once the user has passed through it.
Field& PreferencePages::flag(const QString& label, const Column<QString>& column)
{
    return m_screen.field(label, column).checkBox();
}

// No cause, 0, is always allowed.
void PreferencePages::cause(const QString& label, const Column<int>& code, const LossCauses& causes)
{
    m_named.push_back({code, causes, "Causas", true});
    m_screen.field(label, code)
        .lookUpUnlessEmpty(causes, m_named.back().absence())
        .lookingUpPickedWhenValidated()
        .prompt(wselcaus)
        .rule([this] { tellWhatIsMissing(); });
    m_screen.echo(causes.mermdes);
}

template <typename Code, typename Picker>
void PreferencePages::purchaseDefault(const QString& label, const Code& code, const Table& table,
                                      const QString& what, Picker picker, const Term& name)
{
    m_named.push_back({code, table, what});
    m_screen.field(label, code)
        .lookUp(table, m_named.back().absence())
        .keepingWhatWasFoundWhenRefused()
        .lookingUpPickedWhenValidated()
        .prompt(picker)
        .rule([this] { tellWhatIsMissing(); });
    m_screen.echo(name);
}

void PreferencePages::unitsPage()
{
    m_screen.page("Unidades");
    volumeUnit("Nivel en depósitos", PREFEREN.PrfUnVoDep);
    volumeUnit("Nivel en vasijas", PREFEREN.PrfUnVoVas);
    volumeUnit("En totales", PREFEREN.PrfUnVoTot);
}

void PreferencePages::adjustmentsPage()
{
    m_screen.page("Ajustes");
    cause("Causa del ajuste", PREFEREN.PrfAjusCod, adjustmentCause);
    m_screen.field("% de ajuste en vasijas", PREFEREN.PrfAjusVas).mask(percentage);
    m_screen.field("% de ajuste en depósitos", PREFEREN.PrfAjusDep).mask(percentage);
    flag(" Chequear capacidad de depósitos al cumplir movimientos", PREFEREN.PrfChqCap).helpTopic(328908);
    flag(" Siempre Solicitar Máquinas y Operarios al cumplir movimientos", PREFEREN.PrfAllways);
}

void PreferencePages::lossesPage()
{
    m_screen.page("Mermas");
    cause("Causa de merma", PREFEREN.PrfMermCod, CAUSAS);
    m_screen.field("% anual en vasijas de madera", PREFEREN.PrfMermVas).mask(percentage);
    m_screen.field("% anual en otros recipientes", PREFEREN.PrfMermDep).mask(percentage);
}

void PreferencePages::depreciationPage()
{
    m_screen.page("Amortizaciones");
    m_screen.heading("Amortización de Vasijas");
    const QStringList years = {"1er Año", "2º Año", "3er Año", "4º Año", "5º Año"};
    std::vector<Field*> plan;
    for (qsizetype year = 0; year < years.size(); ++year)
        plan.push_back(&m_screen.field(years[year], depreciation()[size_t(year)]).mask(percentage));
    plan.front()->rule([this] { usualPlanUnlessFirstYearSet(m_screen); });
    plan.back()->rule([this] { checkPlanTotal(m_screen); });
}

void PreferencePages::othersPage()
{
    m_screen.page("Otros");
    m_screen.field("Fecha de Cierre de Campaña", PREFEREN.PrfFchCam).rule([this] {
        emptyClosingIsAugust(m_screen);
    });
    m_named.push_back({PREFEREN.PrfResNro, RAZRES, "Razón de Reserva"});
    m_screen.field("Razón de Reserva para Ordenes de Trabajo", PREFEREN.PrfResNro)
        .lookUp(RAZRES, m_named.back().absence())
        .within(1, 999, "Campo Razón de Reserva para Trabajos fuera del rango")
        .lookingUpPickedWhenValidated()
        .prompt(wselraz)
        .rule([this] { tellWhatIsMissing(); })
        .helpTopic(328375);
    m_screen.echo(RAZRES.ResDes);
    m_screen.field("Considerar rango a mismo nivel si diferencia menor que", PREFEREN.PrfTolVol)
        .mask(digits(7, 2));
    unitField({}, PREFEREN.PrfTolMed).beside().rule([this] {
        emptyUnitIsLitres(m_screen, PREFEREN.PrfTolMed);
    });
    m_screen.field("Fecha de bloqueo", PREFEREN.PrfFchBloq);
    m_screen.field("Inicio de Semana", PREFEREN.PrfIniSem)
        .choices({{"Lunes", "Lunes"},
                  {"Domingo", "Domingo"},
                  {"Martes", "Martes"},
                  {"Miércoles", "Miércoles"},
                  {"Jueves", "Jueves"},
                  {"Viernes", "Viernes"},
                  {"Sabado", "Sábado"}})
        .showingFirstChoiceForOthers()
        .takingWhatItShowsOnLeaving()
        .byDefault("Lunes");
    m_screen.field("Tasa de Iva", PREFEREN.PrfTasaIva).mask(percentage);
}

void PreferencePages::stockLinkPage()
{
    m_screen.page("e-Tessary Stock");
    m_screen.field("Código de Proveedor", PREFEREN.PrfCodProv);
    m_screen.field("Razón Social del Proveedor", PREFEREN.PrfRzSocPr);
    m_screen.field("Deposito para movimientos de stock", PREFEREN.PrfDepMov);
    m_screen.field("Depósito para Salidas de Ventas", PREFEREN.PrfDepSal);
    m_screen.field("Directorio de exportación", PREFEREN.PrfDirExp);
    m_screen.field("Directorio de respaldo", PREFEREN.PrfDirExpR);
    m_screen.field("Código Moneda Extranjera", PREFEREN.PrfCodMonE);
    m_screen.field("Código Tipo de Cambio", PREFEREN.PrfTipCam);
}

void PreferencePages::contractsPage()
{
    m_screen.page("Contratos Lts. 3º");
    m_screen.field("Texto al pie del contrato", PREFEREN.PrfTxtCont).mask(chars(1500)).notes(12);
}

void PreferencePages::purchaseLinkPage()
{
    m_screen.page("e-Tessary Compras");
    purchaseDefault("Bodega por Defecto", PREFEREN.PrfBodeCom, BODEGAS, "Bodegas", wselbodega,
                    BODEGAS.bodeNom);
    purchaseDefault(
        "Depósito por Defecto", PREFEREN.PrfDepoCom, DEPOSITO, "Recipiente/almacén",
        [](qint64& container) { wseldepo("S", container); }, DEPOSITO.PileCod);
    purchaseDefault("Super Tipo por Defecto", PREFEREN.PrfSuperTi, SUPERTIP, "Super tipo de producto",
                    wselsupertipo, SUPERTIP.STipoDes);
    purchaseDefault("Especificación por Defecto", PREFEREN.PrfDefaSpe, ESPEC, "Especificación", wselespec,
                    ESPEC.specDes);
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
    // So is what was typed before "Eliminar", which never deletes them.
    screen.refusedDeleteShowsStored();
    // The moves walk every row of the table, the seed's row 9 among them, but only to show its values.
    screen.movesCopyingValues();

    PreferencePages pages(screen);
    pages.unitsPage();
    pages.adjustmentsPage();
    pages.lossesPage();
    pages.depreciationPage();
    pages.othersPage();
    pages.stockLinkPage();
    pages.contractsPage();
    pages.purchaseLinkPage();
    screen.endPages();

    screen.onNew([&] {
        screen.set(PREFEREN.PrfVacMed, 1);
        pages.tellWhatIsMissing();
    });
    screen.onLoad([&] {
        completeStoredRow(screen);
        pages.tellWhatIsMissing();
    });
    screen.run();
}

} // namespace talmira
