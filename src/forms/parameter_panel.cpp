/*
 * Turns each output's entry, and Confirmar, into one run: the fields are validated, the
 * preparation runs, the first callee whose test holds is picked, and it is called with a
 * destination built for that output. An output not offered stops before the call, or does nothing
 * at all, as the panel chose. Only a file output asks the user for a file, and its name is kept
 * for the next run.
 */
#include "forms/parameter_panel.h"

#include "forms/host.h"

namespace talmira {

namespace {

struct OutputTraits {
    const char* id;
    const char* picture;
    const char* tip;
};

// Indexed by the value of Output, so the rows must keep that enum's order: Output::File is 2 and
// finds "archivo".
const OutputTraits outputTraits[] = {{"pantalla", "Pantalla.bmp", "Desplegar por Pantalla"},
                                     {"impresora", "Impresor.bmp", "Emitir por Impresora"},
                                     {"archivo", "Drive.bmp", "Exportar a Archivo"},
                                     {"excel", "excel.bmp", "Enviar a Excel"}};

ScreenInfo withUsualBand(ScreenInfo info)
{
    // The band names the panel, and none of the session's values.
    info.band = info.band.value_or(Band::TitleOnly);
    return info;
}

} // namespace

ParameterPanel::ParameterPanel(ScreenInfo info) : Dialog(withUsualBand(std::move(info)))
{
    staysOpen();
    // The list is read at each press, so a later call of offers changes what Confirmar runs.
    action(Actions::confirm).withoutButton().does([this] {
        deliver(m_offered.empty() ? Output::Screen : m_offered.front(), true);
    });
    action(Actions::prompt).entry("elegir").button("elegir.bmp", "Seleccionar").enabledWhen([this] {
        return m_picks;
    });
    offers({Output::Screen, Output::Printer, Output::File, Output::Workbook});
}

void ParameterPanel::offers(std::vector<Output> outputs, OtherOutputs others)
{
    m_offered = std::move(outputs);
    m_others = others;
    for (const Output output : {Output::Screen, Output::Printer, Output::File, Output::Workbook}) {
        const OutputTraits& traits = outputTraits[int(output)];
        const bool offered = std::ranges::count(m_offered, output) > 0;
        // The entry of an output not offered stays, though its button is grey.
        action(traits.id, [this, output, offered] { deliver(output, offered); })
            .button(traits.picture, traits.tip)
            .buttonEnabledWhen([this, output] { return std::ranges::count(m_offered, output) > 0; });
    }
}

void ParameterPanel::withoutPickers()
{
    m_picks = false;
}

void ParameterPanel::deliver(Output output, bool offered)
{
    if (!offered && m_others == OtherOutputs::Nothing)
        return;
    validateAll();
    if (m_prepare)
        m_prepare();
    // Picked after the preparation, so the tests see whatever it changed.
    const Callee* chosen = callee();
    if (!offered || !chosen)
        return;
    const auto& callee = chosen->call;
    if (!chosen->takesOutput)
        return callee({});
    if (output == Output::Workbook)
        return callee({info().title, "MSE", "FIL"});
    if (output != Output::File)
        return callee({.output = output == Output::Screen ? "SCR" : "PRN"});

    if (m_leavesFile)
        return callee({.output = "FIL"});
    if (Destination file; askForFile(file))
        callee(file);
}

bool ParameterPanel::askForFile(Destination& destination)
{
    // The format is never proposed, so that each file output asks for it.
    destination = {.file = m_file, .output = "FIL"};
    // Without this hook the format stays empty, so the answer is false and deliver calls nothing.
    if (host().exportFile)
        host().exportFile(destination.file, destination.format);
    m_file = destination.file;
    return !destination.format.isEmpty();
}

const ParameterPanel::Callee* ParameterPanel::callee() const
{
    // An empty test holds at once, so a callee declared after one without a test is never reached.
    for (const Callee& callee : m_callees) {
        if (!callee.when || callee.when())
            return &callee;
    }
    return nullptr;
}

} // namespace talmira
