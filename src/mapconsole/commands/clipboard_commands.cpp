// Copying objects, and pasting containers.

#include "mapconsole/console.h"
#include "mapconsole/standins/not_installed.h"
#include "runtime/map_objects/map_clipboard.h"

namespace talmira {

namespace {

/// Any program can write to the clipboard, so what it says of its codes is checked.
std::vector<qint64> pastedContainers(const PastedMapObjects& pasted)
{
    // The kind claimed for the whole clipboard is tested first, then the kind found for each code.
    // A clipboard that claims containers but lists one code of another kind is refused as a whole.
    refuseIf(pasted.kind != letterOf(MapKind::Container),
             "No está definida la operación para ese tipo de objeto");
    for (const qint64 code : pasted.codes) {
        // Starts as a null character, so a code for which no kind is filled in is refused too.
        QChar kind;
        pgettipo(code, kind);
        refuseIf(kind != u'D',
                 QString("El portapapeles nombra el objeto %1, que no es un recipiente.").arg(code));
    }
    return pasted.codes;
}

// Pastes in one of two ways: into a winery it hands over all the containers, while onto other
// objects it uses the first container as a model for them.
void paste(const Call& c, bool intoWinery)
{
    const PastedMapObjects pasted = pegarSeleccion();
    // Must come before the branches, because front() below needs at least one code.
    refuseIf(pasted.codes.empty(), "La selección del portapapeles está vacía");
    if (intoWinery) {
        const std::vector<qint64> containers = pastedContainers(pasted);
        // The right is asked for here and not in the table, since the two ways of pasting need
        // different ones.
        c.console.require(Right::Insert);
        int error = 0;
        ppdepbod(c.code(), containers, error);
        c.console.check(error);
        c.console.maps.renew();
    } else if (QStringView(u"DPE").contains(commonKindOf(c.objects))) {
        // All the codes are checked though one is used: with 31 and 32 on the clipboard, 31 is the
        // model for the selected objects.
        const qint64 model = pastedContainers(pasted).front();
        c.console.requireContainerRight();
        wpxdepdep(model, c.codes());
    }
}

} // namespace

Commands clipboardCommands()
{
    // A selection passes false, so it never takes the winery branch. For a single object or a map
    // the kind decides.
    return {
        {.onObject = {"ID_COPIAR"},
         .onMap = {"ID_COPIAR_FR"},
         .onSelection = {"ID_COPIAR_SEL"},
         .run = [](const Call& c) { copiarSeleccion(c.objects); }},
        {.onObject = {"ID_PEGAR", "ID_PEGARX"},
         .onMap = {"ID_PEGAR_FR", "ID_PEGARX_FR"},
         .missing = noObject,
         .run = [](const Call& c) { paste(c, c.is(MapKind::Winery)); }},
        {.onSelection = {"ID_PEGAR_SEL", "ID_PEGARX_SEL"},
         .missing = noSelection,
         .run = [](const Call& c) { paste(c, false); }},
    };
}

} // namespace talmira
