#pragma once

#include "runtime/collections/cell.h"

#include <vector>

namespace talmira {

/// Values under keys, in the order in which they were added and counted from 1. A key may be repeated.
class Collection : public SharedObject {
public:
    int tope() const { return int(m_entries.size()); }
    void clear() { m_entries.clear(); }
    void add(Cell key, Cell value = {}) { m_entries.push_back({std::move(key), std::move(value)}); }
    /// The first entry with that key, or 0. A text also finds the keys that begin with it.
    int find(const Cell& key) const;
    Cell item(int entry) const;

private:
    struct Entry {
        Cell key;
        Cell value;
    };

    std::vector<Entry> m_entries;
};

/// Adds the item as a key without a value.
inline void xadd(Collection& collection, Cell item)
{
    collection.add(std::move(item));
}

} // namespace talmira
