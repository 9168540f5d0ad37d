#pragma once

#include "values/value.h"

#include <map>

namespace talmira {

/// How a workbook's cell looks. The font is always Arial.
struct CellStyle {
    enum class Ink { Black, WhiteOnBlack, White };
    enum class Align { ByValue, Left, Right };
    enum class Line { None, Thin, Thick };

    int points = 10;
    bool bold = false;
    bool italic = false;
    Ink ink = Ink::Black;
    Align align = Align::ByValue;
    Line top = Line::None;
    Line bottom = Line::None;
    QString numberFormat; ///< Without one, a date shows day first.

    bool operator==(const CellStyle&) const = default;
};

struct SheetCell {
    Value value;
    CellStyle style;
};

/// Rows and columns count from 0.
struct CellPlace {
    int row = 0;
    int column = 0;

    auto operator<=>(const CellPlace&) const = default;
};

struct CellRange {
    CellPlace first;
    CellPlace last;
};

/// Cells gathered in any order, to be written in the sheet's.
using CellBlock = std::map<CellPlace, SheetCell>;

} // namespace talmira
