#pragma once

// What the forms set up as the program starts, and the one measure that both the look's drawing of a cell and
// the grids' widths of their columns take.

namespace talmira {

/// How far a grid's cell keeps its text from each of its sides, beyond the usual margin of a view's item.
inline constexpr int cellTextInset = 4;

/// Gives the application its look, Spanish formats and Qt's Spanish texts, and makes waits for a lock
/// visible.
void setUpForms();

} // namespace talmira
