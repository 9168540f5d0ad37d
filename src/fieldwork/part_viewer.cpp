/*
 * Shows one field work part as a tree that offers printing and no editing. The part is loaded
 * once, while printing starts again from its key.
 */
#include "fieldwork/part_tree.h"
#include "forms/rules/refusal.h"

namespace talmira {

void wverpartecampo(OrderKey key)
{
    const auto part = pcargavelbruncamp(key);
    refuseIf(!part, "El parte de trabajo ya no existe.");
    Tree<PartSubject> tree({.name = "WVerParteCampo",
                            .title = "Parte de trabajo en campo",
                            .helpTopic = 262821,
                            .picture = "ver",
                            .dialogWord = "Diálogo"},
                           [&](const PartSubject* parent) { return shownChildren(*part, parent); });
    // Whichever node is described, the text is the same: the notes belong to the whole part.
    if (!part->notes.isEmpty())
        tree.describeWith([&](const PartSubject&) { return part->notes; });
    tree.action("imprimir", [key] { rimppcampo(key, {.output = "SCR"}); })
        .button("imprimir.bmp", "Imprimir Parte de Trabajo");
    tree.run();
}

} // namespace talmira
