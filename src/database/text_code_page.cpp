#include "database/text_code_page.h"

#include <QByteArray>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <iconv.h>
#endif

#include <algorithm>
#include <cerrno>

namespace talmira {

namespace {

bool holdsEveryText(int codePage)
{
    return codePage == 0 || codePage == 65001 || codePage == 1200;
}

#ifdef Q_OS_WIN

/// Each character alone, with no best fit, which would store "a" for "ā".
qsizetype firstUnconverted(QStringView text, int codePage)
{
    for (qsizetype place = 0; place < text.size(); ++place) {
        const int length = text[place].isHighSurrogate() && place + 1 < text.size() ? 2 : 1;
        char bytes[8];
        BOOL defaulted = FALSE;
        const int written = WideCharToMultiByte(UINT(codePage), WC_NO_BEST_FIT_CHARS,
                                                reinterpret_cast<LPCWCH>(text.utf16() + place), length, bytes,
                                                int(sizeof bytes), nullptr, &defaulted);
        if (written == 0 && GetLastError() == ERROR_INVALID_PARAMETER)
            return -1; // a code page that Windows does not know
        if (written == 0 || defaulted)
            return place;
        place += length - 1;
    }
    return -1;
}

#else

qsizetype firstUnconverted(QStringView text, int codePage)
{
    const iconv_t converter =
        iconv_open(QByteArray("CP" + QByteArray::number(codePage)).constData(),
                   QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE");
    if (converter == iconv_t(-1))
        return -1; // a code page that this system does not know
    // No code page takes more than four bytes for a character.
    QByteArray converted(text.size() * 4 + 4, Qt::Uninitialized);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.utf16()));
    size_t inLeft = size_t(text.size()) * sizeof(char16_t);
    char* out = converted.data();
    size_t outLeft = size_t(converted.size());
    const size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    const int error = errno;
    iconv_close(converter);
    if (done != size_t(-1))
        return -1;
    // Where it stopped: a character that the code page lacks, or half of one.
    return error == EILSEQ || error == EINVAL ? qsizetype(text.size() - inLeft / sizeof(char16_t)) : -1;
}

#endif

} // namespace

bool isAscii(QStringView text)
{
    return std::ranges::all_of(text, [](QChar each) { return each.unicode() < 0x80; });
}

qsizetype firstOutsideCodePage(QStringView text, int codePage)
{
    if (holdsEveryText(codePage) || isAscii(text))
        return -1;
    return firstUnconverted(text, codePage);
}

} // namespace talmira
