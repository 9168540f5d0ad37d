#pragma once

// The four map views visited last. Each can be used for five minutes from when it was saved.

#include <QtGlobal>

#include <memory>

namespace talmira {

class MapObject;

void saveInCache(qint64 object, int view, std::shared_ptr<MapObject> map);
/// Null when that view is not there, or is stale.
std::shared_ptr<MapObject> getFromCache(qint64 object, int view);
/// The most recent view that is still fresh, or null. It cleans the cache.
std::shared_ptr<MapObject> getLastVisited();
/// Drops the stale views, and the oldest one when there is no room for another.
void cleanCache();
void emptyViewCache();

} // namespace talmira
