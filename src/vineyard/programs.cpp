#include "vineyard/programs.h"

#include "forms/rules/field.h"

namespace talmira {

namespace {

Hook varietyEditor(Mode mode)
{
    return [mode] {
        int variety = 0;
        if (mode == Mode::Delete)
            wselvari(variety);
        if (Mode handedBack = mode; mode != Mode::Delete || variety != 0)
            tvaried(variety, handedBack);
    };
}

} // namespace

VineyardLinks& vineyardLinks()
{
    static VineyardLinks links;
    return links;
}

Programs vineyardPrograms()
{
    return {{"wviticu", wviticu},
            {"wcuadros", [] { wcuadros(0); }},
            {"tsuelos", tsuelos},
            {"tdepart", tdepart},
            {"pvervaried", varietyEditor(Mode::Display)},
            {"paltavaried", varietyEditor(Mode::Insert)},
            {"pmodvaried", varietyEditor(Mode::Update)},
            {"pbajavaried", varietyEditor(Mode::Delete)}};
}

} // namespace talmira
