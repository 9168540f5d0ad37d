#pragma once

#include <QStringView>

namespace talmira {

/// Every code page that a server keeps texts in holds these.
bool isAscii(QStringView text);

/// Where the first character that the Windows code page lacks stands in the text, -1 when it has them all.
/// The code pages of Unicode (65001, 1200) and 0, a code page not given, hold every text; so does one that
/// this system does not know, as then only the server can tell.
qsizetype firstOutsideCodePage(QStringView text, int codePage);

} // namespace talmira
