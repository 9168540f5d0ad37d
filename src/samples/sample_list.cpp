/*
 * Shows the winery samples and lets the user act on them, either by typing letters on several rows
 * and confirming, or with a button for the selected row. Both ways lead to the same operations,
 * which call the sample procedures and report an Ending. m_run holds what one confirmation or
 * button press shares, and must be reset before the first operation, since the operations read its
 * moment and its given answers. Work orders created by publishing are shown once the run is over.
 */
#include "runtime/sql/rows_as_seen.h"
#include "samples/sample_panel.h"

#include <QSet>

namespace talmira {

namespace {

const QString deleteQuestion = "¿Desea eliminar todas las muestras seleccionadas?";
const QString cancelQuestion = "¿Desea anular todas las muestras seleccionadas?";
const QString republishQuestion = "¿Desea re publicar todas las muestras seleccionadas?";

class SampleList : public SamplePanel {
public:
    SampleList();

private:
    // Failed stops the remaining letters of a run, while Declined skips just its own row. A button
    // reloads the list on Done alone.
    enum class Ending { Done, Declined, Failed };
    using Operation = std::function<Ending(const Row&)>;

    /// One confirmation of the letters, or one press of a button.
    struct Run {
        // Taken when the Run is made, so `m_run = {}` reads the clock afresh and all samples
        // advanced by one confirmation get the same time.
        DateTime moment = now();
        // Holds the texts of the questions answered with Yes: agreeing to delete does not agree to
        // cancel.
        QSet<QString> agreed;
        // Samples marked I, gathered while the letters run and printed together afterwards.
        std::vector<qint64> labels;
        bool stopped = false;
    };

    void addLetters();
    void addColumns();
    void addButtons();
    Action& buttonAction(const QString& caption, Operation operation);

    bool agrees(const QString& question);
    Ending eraseOrCancel(const Row& sample);
    Ending advanceTo(QChar state, const Row& sample);
    Ending publishSample(const Row& sample);

    Run m_run;
};

// Urgent samples come first, because urgentSample is 0 and normalSample 9; within each group the
// oldest request leads.
SampleList::SampleList()
    : SamplePanel({.name = "WMuestras",
                   .title = "Trabajar con Muestras",
                   .helpTopic = 262355,
                   .picture = "muestra",
                   .dialogWord = "Diálogo",
                   .userTip = "Nombre de Usuario para Orvenda",
                   .folder = Folder::Hidden},
                  describedSamples().orderBy({MUESTRAS.muesUrg, MUESTRAS.muesFHOrd, MUESTRAS.muesNro}),
                  sampleStates(), "elegir")
{
    reloadOnLeavingFilter();
    addLetters();
    addColumns();
    addButtons();
}

void SampleList::addLetters()
{
    // Wraps an operation as the hook of a letter. After a failure the hooks of later rows still
    // run but do nothing: if the second of five rows fails, the last three stay untouched.
    const auto step = [this](Operation operation) -> RowHook {
        return [=, this](const Row& sample) {
            if (!m_run.stopped)
                m_run.stopped = operation(sample) == Ending::Failed;
        };
    };
    // Adapts a program that takes a sample number and reports no result, so it counts as Done.
    const auto call = [&](std::function<void(qint64)> program) {
        return step([=](const Row& sample) {
            program(sample[MUESTRAS.muesNro]);
            return Ending::Done;
        });
    };

    action(Actions::confirm).button("confirma.bmp", "Procesar columna de acceso rápido (Op)");
    letterColumn(" Op ",
                 {{u'E', step(std::bind_front(&SampleList::eraseOrCancel, this))},
                  {u'P', step(std::bind_front(&SampleList::advanceTo, this, u'P'))},
                  {u'S', step(std::bind_front(&SampleList::advanceTo, this, u'S'))},
                  {u'U', step(std::bind_front(&SampleList::publishSample, this))},
                  {u'M', call(tmuesmed)},
                  {u'1', call(tmuesmed)},
                  {u'V', call(wvermuestra)},
                  {u'I', call([this](qint64 sample) { m_run.labels.push_back(sample); })}},
                 Reload::KeepingPosition)
        .tip("P programar, S sacar, M o 1 medir, U publicar, V ver, I imprimir, E eliminar o anular");
    // The reset comes before the letters, and the labels and orders after them, so what the rows
    // before a failure collected is still printed and shown.
    aroundLetters([this](const Hook& run) {
        m_run = {};
        run();
        if (!m_run.labels.empty())
            guarded([this] { rimpnmuestras(m_run.labels, "SCR"); });
        showCreatedOrders();
    });
}

void SampleList::addColumns()
{
    column(" Número ", MUESTRAS.muesAbrv);
    // One column serves all states by showing the date of the row's present one: muesFHSac for a
    // taken sample, muesFHOrd for a requested or cancelled one.
    column(" Marca ", dateTime(),
           [](const Row& sample) { return sample[momentOfState(sample[MUESTRAS.muesStat])]; });
    column(" Producto ", PRODUCTO.ElabNom).width(24);
    addLocationColumn(*this);
    column(" Urg ", MUESTRAS.muesUrg).checkBox(normalSample, urgentSample);
    // No column shows these by themselves, but the Marca column picks its date from them, and
    // eraseOrCancel and publishSample decide by muesStat. A new state with its own date needs its
    // column here too.
    carry({MUESTRAS.muesStat, MUESTRAS.muesFHOrd, MUESTRAS.muesFHPen, MUESTRAS.muesFHSac, MUESTRAS.muesFHAna,
           MUESTRAS.muesFHPub});
}

void SampleList::addButtons()
{
    action("elegir").button("elegir.bmp", "Seleccionar ->F4");
    idleAction("agregar", "Agregar.bmp", "Ingresar Datos ->F6").key("F6");
    rowAction(
        "modificar", [](const Row& sample) { tmuesmed(sample[MUESTRAS.muesNro]); }, Reload::KeepingPosition)
        .button("muestra.bmp", "Ingresar mediciones de la muestra seleccionada (1 o M)");
    rowAction(
        "visualizar", [](const Row& sample) { wvermuestra(sample[MUESTRAS.muesNro]); }, Reload::No)
        .button("Ver.bmp", "Ver muestra seleccionada (V)");
    buttonAction("publicar", std::bind_front(&SampleList::publishSample, this))
        .button("publicar.bmp", "Publicar la muestra seleccionada (U)");
    buttonAction("eliminar", std::bind_front(&SampleList::eraseOrCancel, this))
        .button("Eliminar.bmp", "Eliminar/anular muestra seleccionada (E)");
    rowAction(
        "imprimir", [](const Row& sample) { pimpmuestra(sample[MUESTRAS.muesNro]); }, Reload::No)
        .button("Imprimir.bmp", "Imprimir etiqueta de muestra seleccionada (I)")
        .key("F3");
}

// Gives an operation a run of its own, so a Yes from an earlier run is not reused. The action
// itself does not reload; the list is read again here after success, and stays as it is when the
// user declines or the operation fails.
Action& SampleList::buttonAction(const QString& caption, Operation operation)
{
    return rowAction(
        caption,
        [=, this](const Row& sample) {
            m_run = {};
            if (operation(sample) != Ending::Done)
                return;
            showCreatedOrders();
            reload(Reload::KeepingPosition);
        },
        Reload::No);
}

/// A Yes holds for the rest of the run; a No only for its row.
bool SampleList::agrees(const QString& question)
{
    // The question is asked only if its Yes is not yet known: with three requested samples marked
    // E, a Yes on the first covers the other two, while a No on the first asks again on the
    // second.
    if (!m_run.agreed.contains(question) && ask(question, info().title))
        m_run.agreed << question;
    return m_run.agreed.contains(question);
}

// The state shown in the row chooses the path: "O" is erased, any other state is cancelled, and
// each has its own question.
SampleList::Ending SampleList::eraseOrCancel(const Row& sample)
{
    const bool erases = sample[MUESTRAS.muesStat] == SampleState::requested;
    if (!agrees(erases ? deleteQuestion : cancelQuestion))
        return Ending::Declined;
    // Only a requested sample is erased, and the erasure says so of any other. The annulment goes by the
    // state shown: another station's work on the sample since stops it.
    const auto changed =
        erases ? std::nullopt
               : changedSinceListed(MUESTRAS, {sample[MUESTRAS.muesNro]},
                                    Row().setValue(MUESTRAS.muesStat, sample[MUESTRAS.muesStat]));
    if (changed) {
        warn(*changed);
        return Ending::Failed;
    }
    // Stays 0 when erasing, as pborramuestra reports its refusals by throwing.
    int error = 0;
    if (erases) {
        pborramuestra(sample[MUESTRAS.muesNro]);
        // pborramuestra does not commit, whereas panularmuestra ends its own transaction.
        commit();
    } else {
        panularmuestra(sample[MUESTRAS.muesNro], error);
    }
    return succeeded(error) ? Ending::Done : Ending::Failed;
}

SampleList::Ending SampleList::advanceTo(QChar state, const Row& sample)
{
    int error = 0;
    pmuesstat(sample[MUESTRAS.muesNro], state, m_run.moment, error);
    return succeeded(error) ? Ending::Done : Ending::Failed;
}

// Only a sample shown as published needs a Yes. The letter U differs from the 'A' that ppublica
// tests, so samples with open lines are published as well.
SampleList::Ending SampleList::publishSample(const Row& sample)
{
    if (sample[MUESTRAS.muesStat] == SampleState::published && !agrees(republishQuestion))
        return Ending::Declined;
    return publish(sample[MUESTRAS.muesNro], u'U') ? Ending::Done : Ending::Failed;
}

} // namespace

void wmuestras()
{
    Screen::modeless<SampleList>().run();
}

} // namespace talmira
