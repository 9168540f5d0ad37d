#pragma once

namespace talmira::biff {

/// The records of Excel 5.0 and Excel 97 workbooks that we write or read.
enum Record {
    Formula = 0x0006,
    End = 0x000A,
    DateMode = 0x0022,
    Password = 0x002F,
    Font = 0x0031,
    Continue = 0x003C,
    BookWindow = 0x003D,
    CodePage = 0x0042,
    ColumnInfo = 0x007D,
    SheetEntry = 0x0085,
    ShortNumbers = 0x00BD,
    RichLabel = 0x00D6,
    CellFormat = 0x00E0,
    SharedTexts = 0x00FC,
    SharedLabel = 0x00FD,
    Dimensions = 0x0200,
    Number = 0x0203,
    Label = 0x0204,
    FormulaText = 0x0207,
    SheetWindow = 0x023E,
    ShortNumber = 0x027E,
    Style = 0x0293,
    NumberFormat = 0x041E,
    Begin = 0x0809,
};

} // namespace talmira::biff
