/*
 * Lets the user type the results of one analysis for many samples in a grid and store them with a
 * single confirmation. Loading a row also keeps a copy of its measurements, and recording compares
 * that copy with what is stored before it writes. Each measured row is recorded and then published
 * by itself, so rows already done stay done when a later one fails. What happened to the last row
 * handled decides whether the grid is read again or keeps what was typed.
 */
#include "operations/programs.h"
#include "runtime/errors/errors.h"
#include "samples/sample_panel.h"

namespace talmira {

namespace {

Query openLines()
{
    return from(MUESLI)
        .join(MUESTRAS, MUESTRAS.muesNro == MUESLI.muesNro)
        .join(OBJETOS, OBJETOS.ObjCod == MUESTRAS.ObjCod)
        .where(MUESLI.muesStatLi == SampleLineState::open);
}

/// Requested, programmed and taken.
std::vector<Choice> statesBeforeAnalysis()
{
    // Relies on the order of sampleStates: the first three entries must remain the states that
    // come before analysis.
    return {sampleStates().begin(), sampleStates().begin() + 3};
}

// A row counts as filled in when its first or second measurement is above zero; the third alone
// does not make it so. Confirming skips the other rows, which is also why setting a finished row
// to zero keeps it from being sent twice.
bool isMeasured(const Row& line)
{
    return line[MUESLI.muesMed1] > 0 || line[MUESLI.muesMed2] > 0;
}

class QuickEntry : public SamplePanel {
public:
    QuickEntry();

private:
    void addAnalysis();
    void addColumns();
    void addButtons();
    void confirm();
    bool record(const Row& line);

    const Variable<DateTime> m_analysed{dateTime(), "Analizado"};
    const Variable<QString> m_productName{chars(30), "Producto"};
    // Filled for each row from its product and not shown as a column; the "ver curriculum" action
    // needs it.
    const Variable<int> m_specification{digits(4)};
    /// Each line's measurements as the list read them, by sample and line.
    std::map<std::pair<qint64, int>, Measurements> m_asRead;
    /// Another station's work met by the last line recorded.
    std::optional<QString> m_conflict;
};

QuickEntry::QuickEntry()
    : SamplePanel({.name = "WMuesRap",
                   .title = "Ingreso Rápido de Mediciones",
                   .helpTopic = 262384,
                   .picture = "analisis",
                   .dialogWord = "Diálogo",
                   .folder = Folder::Shown},
                  openLines(), statesBeforeAnalysis(), "seleccionar")
{
    addAnalysis();
    addColumns();
    addButtons();
    reloadOnLeavingFilter({MUESTRAS.muesUrg, MUESTRAS.muesBode, MUESTRAS.muesCTM, MUESTRAS.muesProd,
                           MUESTRAS.muesStat, MUESLI.OperCod});
    keepRowsOnChanging({m_window.choice, m_window.day, m_analysed});
}

void QuickEntry::addAnalysis()
{
    filter("Análisis",
           Filter{MUESLI.OperCod, [](const Value& code) { return compare(MUESLI.OperCod, "=", code); }})
        .lookUp(OPERA)
        .prompt([](QString& code) { wseloper("A", code = {}); })
        .beside(false);
    echo(OPERA.OperDesc);
    field("Analizado", m_analysed).byDefault(now()).tip("Fecha y hora del análisis").beside();
    beforeLoad([this] { setStatus((*this)[OPERA.OperRef]); });
}

void QuickEntry::addColumns()
{
    column(" Número ", MUESTRAS.muesAbrv);
    column(" Producto ", m_productName).width(24);
    addLocationColumn(*this);
    // The measurement columns come from a shared helper; this screen opens them for typing.
    for (Field* measurement : addMeasurementColumns(*this))
        measurement->readOnly(false);
    confirmOnEnterIn(MUESLI.muesMed3);

    // No column shows these three, yet the row handler and the "ver curriculum" action read them
    // from the line.
    carry({MUESLI.OperCod, MUESTRAS.muesProd, MUESTRAS.muesEtap});
    onRow([this](Row& line) {
        QString name;
        int specification = 0;
        pgetpdat(line[MUESTRAS.muesProd], name, specification);
        line.set(m_productName, name).set(m_specification, specification);
        // Taken at each load, so a later check compares with the latest reading. The key needs the
        // line number too, since one sample can have several lines.
        m_asRead[{line[MUESLI.muesNro], line[MUESLI.muesNroLin]}] = measurementsOf(line);
    });
}

void QuickEntry::addButtons()
{
    action("confirmar", [this] { confirm(); }).button("confirma.bmp", "Confirmar mediciones ingresadas");
    rowAction(
        "ver muestra", [](const Row& line) { wvermuestra(line[MUESLI.muesNro]); }, Reload::No)
        .button("Ver.bmp", "Ver muestra seleccionada");
    rowAction(
        "ver curriculum",
        [this](const Row& line) {
            wveranra(line[m_specification], line[MUESTRAS.muesEtap], line[MUESLI.OperCod]);
        },
        Reload::No)
        .button("curricul.bmp", "Ver información de análisis seleccionado en curriculum");
    rowAction(
        "imprimir", [](const Row& line) { pimpmuestra(line[MUESLI.muesNro]); }, Reload::No)
        .button("Imprimir.bmp", "Imprime etiqueta de la muestra seleccionada");
    action("eliminar", {}).button("Eliminar.bmp", "Eliminar muestra seleccionada");
    action("enter", {}).button("Modifica.bmp", "Enter");
}

void QuickEntry::confirm()
{
    validateRest();
    listing().validateRest();

    // Starts true so that a confirmation with nothing measured simply reloads. It turns false
    // before each measured row is tried and true again only once that row is published. With rows
    // A, B and C, if B cannot be recorded, A is already set to zero, B keeps what was typed and C
    // is not reached.
    bool lastWentWell = true;
    walk([&](const Row& line) {
        if (!isMeasured(line))
            return true;
        lastWentWell = false;
        // A row that cannot be recorded ends the walk, while one that is recorded but not
        // published lets it go on to the next.
        if (!record(line))
            return false;
        guarded([&] { lastWentWell = publish(line[MUESLI.muesNro], u'A'); });
        if (lastWentWell) {
            // The grid stays if a later row fails, and the next confirmation must not send this one again.
            for (const auto& measurement : {MUESLI.muesMed1, MUESLI.muesMed2, MUESLI.muesMed3})
                listing().set(measurement, 0);
        }
        return true;
    });
    showCreatedOrders();
    // After another station's work the lines are shown as stored, as it says, and the next confirmation
    // writes what is shown.
    if (lastWentWell || m_conflict)
        reload();
}

bool QuickEntry::record(const Row& line)
{
    const qint64 sample = line[MUESLI.muesNro];
    const int number = line[MUESLI.muesNroLin];
    // Cleared for each line, because confirm reads it after the walk to learn whether the last
    // line met another station's work.
    m_conflict.reset();
    // The line is written over what the list read of it, never over another station's results.
    const auto store = [&] {
        // The comparison runs inside the same unit as the write, just ahead of it. On a refusal
        // m_conflict keeps its text, which makes confirm reload although nothing was recorded.
        if ((m_conflict = measuredElsewhere(sample, number, m_asRead.at({sample, number}), std::nullopt)))
            refuse(*m_conflict);
        int error = 0;
        pfixmuestra(sample, number, measurementsOf(line), (*this)[m_analysed], error);
        return error;
    };
    // Stays false unless the whole unit succeeds, so a failure caught on the way also counts as
    // not recorded.
    bool recorded = false;
    guarded([&] { recorded = succeeded(commitOrRollBack(store)); });
    return recorded;
}

} // namespace

void wmuesrap()
{
    QuickEntry().run();
}

} // namespace talmira
