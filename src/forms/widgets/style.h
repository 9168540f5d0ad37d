#pragma once

#include <QColor>

namespace talmira {

inline constexpr QColor wineColour(0x7b, 0x2d, 0x43);
/// The text of a field that has a picker.
inline constexpr QColor promptColour(0, 128, 0);

/// How far a grid's cell keeps its text from each of its sides, beyond the usual margin of a view's item.
inline constexpr int cellTextInset = 4;

/// Gives the application its look, Spanish formats and Qt's Spanish texts, and makes waits for a lock
/// visible.
void setUpForms();

} // namespace talmira
