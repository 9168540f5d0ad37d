#pragma once

#include "platform/map_control/map_object.h"

#include <QRect>

#include <optional>
#include <unordered_map>

namespace talmira {

// Positions and sizes are whole map units, as they are stored.

/// The pixels of a map unit at 100 %.
inline constexpr int pixelsPerMapUnit = 2;
/// The largest position or size that can be stored.
inline constexpr int lastMapUnit = 9999;

QSize defaultMapSize(MapKind kind);
QSize defaultMapSize(MapContainerType type);
/// A size at which the barrels of a leg can be told apart on its winery's map.
QSize defaultLegSize(int levels, int longestLevel);

/// Where an object is drawn: its own rectangle, with the default for a size that it lacks.
QRect mapRectOf(const MapObject& object);

/// Hands out places for new objects, row by row, clear of what is there and of one another.
class FreeMapSpots {
public:
    explicit FreeMapSpots(std::vector<QRect> occupied);
    explicit FreeMapSpots(const MapObjectList& objects);

    QPoint take(QSize size);

private:
    static constexpr int gap = 8;

    /// The right edge furthest to the right among the occupied rectangles that meet `wanted`.
    std::optional<int> rightmostObstacle(const QRect& wanted) const;

    std::vector<QRect> m_occupied;
    /// The occupied rectangles by the squares of the map that they touch, so that a step looks only near it:
    /// a winery can hold thousands of containers.
    std::unordered_map<qint64, std::vector<int>> m_bySquare;
    QPoint m_next{1, 1};
    int m_rowHeight = 0;
    int m_rowLength = 560;
    int m_left = 1;
};

/// Moves every object that would hide behind an earlier one at the very same position to a free spot. New
/// companies, for one, are all stored at (1, 1).
void spreadStackedObjects(const MapObjectList& objects);

enum class MapArrangement { AlignTops, AlignLefts, SameSize, SpreadAcross, SpreadDown };

/// Aligning and sizing follow the first object; spreading leaves equal gaps between the outermost two.
/// Returns the objects that changed.
MapObjectList arrangeMapObjects(MapObjectList objects, MapArrangement arrangement);

/// Shifts objects together, as far as keeps all of them on the map. Returns the objects that changed.
MapObjectList shiftMapObjects(const MapObjectList& objects, QPoint offset);

} // namespace talmira
