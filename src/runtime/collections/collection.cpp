/*
 * Searches keys in order of entry through matches, so a key of another kind met before the hit
 * throws, unless either one is null.
 */
#include "runtime/collections/collection.h"

#include <stdexcept>

namespace talmira {

int Collection::find(const Cell& key) const
{
    for (int entry = 1; entry <= tope(); ++entry) {
        if (matches(m_entries[entry - 1].key, key, TextMatch::Prefix))
            return entry;
    }
    return 0;
}

Cell Collection::item(int entry) const
{
    if (entry < 1 || entry > tope())
        throw std::out_of_range("La colección no tiene ese elemento.");
    return m_entries[entry - 1].value;
}

} // namespace talmira
