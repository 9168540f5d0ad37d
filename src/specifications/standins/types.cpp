/*
 * One small table backs both the check that a type letter exists and the text shown for it.
 */
#include "specifications/programs.h"

namespace talmira {

namespace {

struct SpecificationType {
    QChar letter;
    const char* description;
};

// Each text starts with a space because wetapas appends it to a word: "Etapas" plus " de campo"
// gives "Etapas de campo".
const SpecificationType types[] = {
    {u'C', " de campo"},
    {u'M', " de materias auxiliares"},
    {u'P', " de productos"},
};

const SpecificationType* typeOf(QChar letter)
{
    const auto* found = std::ranges::find(types, letter, &SpecificationType::letter);
    return found == std::end(types) ? nullptr : found;
}

} // namespace

void pexistetipospec(QChar& type, int& exists)
{
    exists = typeOf(type) ? 1 : 0;
}

void pdesctipospec(QChar& type, QString& description)
{
    const SpecificationType* known = typeOf(type);
    description = known ? QString(known->description) : QString();
}

} // namespace talmira
