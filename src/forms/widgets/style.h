#pragma once

#include <QColor>

namespace talmira {

inline constexpr QColor wineColour(0x7b, 0x2d, 0x43);
/// The text of a field that has a picker.
inline constexpr QColor promptColour(0, 128, 0);

/// Gives the application its look, Spanish formats and Qt's Spanish texts, and makes waits for a lock
/// visible.
void setUpForms();

} // namespace talmira
