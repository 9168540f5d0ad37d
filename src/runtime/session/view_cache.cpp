/*
 * Keeps a short list of shared maps by object and view, the newest save in front. Age counts from
 * the save alone: reading an entry neither renews it nor moves it.
 */
#include "runtime/session/view_cache.h"

#include "values/dates.h"

#include <algorithm>
#include <vector>

namespace talmira {

namespace {

constexpr size_t capacity = 4;
constexpr int freshSeconds = 300;

struct Entry {
    std::pair<qint64, int> key;
    DateTime saved;
    std::shared_ptr<MapObject> map;

    bool isStale() const { return saved.secondsTo(now()) > freshSeconds; }
};

std::vector<Entry> entries; // The most recent first.

} // namespace

void saveInCache(qint64 object, int view, std::shared_ptr<MapObject> map)
{
    const std::pair key(object, view);
    // Taking out the same key first keeps keys unique, and saving a view again in a full list then
    // pushes out no other.
    std::erase_if(entries, [&](const Entry& entry) { return entry.key == key; });
    if (entries.size() >= capacity)
        cleanCache();
    entries.insert(entries.begin(), {key, now(), std::move(map)});
}

std::shared_ptr<MapObject> getFromCache(qint64 object, int view)
{
    const auto entry = std::ranges::find(entries, std::pair(object, view), &Entry::key);
    return entry == entries.end() || entry->isStale() ? nullptr : entry->map;
}

std::shared_ptr<MapObject> getLastVisited()
{
    cleanCache();
    return entries.empty() ? nullptr : entries.front().map;
}

void cleanCache()
{
    std::erase_if(entries, [](const Entry& entry) { return entry.isStale(); });
    // Leaves three entries at most, so the insert in saveInCache stays within capacity;
    // getLastVisited trims the list in the same way.
    if (entries.size() >= capacity)
        entries.pop_back();
}

void emptyViewCache()
{
    entries.clear();
}

} // namespace talmira
