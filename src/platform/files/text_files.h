#pragma once

// Tables as text in Windows-1252, one line a row and no heading. A text that holds a character that the
// code page lacks, a tab or a line end is refused, naming its row and column.

#include "platform/files/data_table.h"

namespace talmira {

QByteArray tabDelimitedText(const DataTable& table);
QByteArray blankDelimitedText(const DataTable& table);
QByteArray fixedWidthText(const DataTable& table);

/// A value as on screen, without thousands points. Throws FileError, naming its place, for a tab or a line
/// end, which files of one line a row cannot hold.
QString oneLineText(const Value& value, const QString& format, int row, const DataColumn& column);
/// A value as on screen but on one line, and without thousands points, which other programs misread.
QString plainText(const Value& value, Mask mask);
/// The characters that each column takes as plain text: its declared width, or more if a value needs it.
std::vector<int> fullWidths(const DataTable& table);
/// Plain text filled with blanks to `width`; numbers stand on the right.
QString fullWidthText(const QString& text, const Mask& mask, int width);

} // namespace talmira
