#pragma once

#include "platform/map_control/drawing/figure.h"

#include <QPainter>
#include <QPainterPath>

/// What the drawings are made of.
namespace talmira::strokes {

QPainterPath rounded(const QRectF& rect, double radius);
QPainterPath ellipse(const QRectF& rect);
QRectF inset(const QRectF& rect, double by);
QLinearGradient across(const QRectF& rect, const QGradientStops& stops);
QLinearGradient down(const QRectF& rect, const QGradientStops& stops);

void shape(QPainter& painter, const QPainterPath& path, const QBrush& fill, const QColor& outline,
           double width = 1);
/// A white plate with a soft shadow.
void card(QPainter& painter, const QPainterPath& path);
/// The shadow of something that stands on the floor along the bottom of `rect`.
void floorShadow(QPainter& painter, const QRectF& rect);
/// A window through which the wine is seen at its level.
void wine(QPainter& painter, const QPainterPath& window, const std::vector<MapFigure::Layer>& layers,
          const QColor& empty);

void tank(QPainter& painter, const MapFigure& figure);
void store(QPainter& painter, const MapFigure& figure);
void vessel(QPainter& painter, const MapFigure& figure);
void barrel(QPainter& painter, const MapFigure& figure);
void location(QPainter& painter, const MapFigure& figure);
void leg(QPainter& painter, const MapFigure& figure);

} // namespace talmira::strokes
