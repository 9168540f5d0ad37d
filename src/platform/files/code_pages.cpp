/*
 * Converts text to and from one-byte character sets and finds the characters that a set lacks. A
 * table for each code page lists what its bytes mean from 128 on. decoded() looks up a byte's
 * place in it, and byteOf() searches it the other way, both for encoding and for the checks.
 */
#include "platform/files/code_pages.h"

#include "platform/files/whole_file.h"

#include <QStringDecoder>

namespace talmira {

namespace {

// The characters from byte 128 on; where a table ends, Latin-1 goes on.
constexpr QStringView windows1252 = u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
constexpr QStringView dosLatin =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒáíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
    u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0";

QString decoded(QByteArrayView bytes, QStringView upperHalf)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        // Byte 130 has place 2, which is é in dosLatin. Bytes below 128 give a negative place and
        // stay as they are.
        if (const int place = character.unicode() - 128; place >= 0 && place < upperHalf.size())
            character = upperHalf[place];
    }
    return text;
}

QStringView upperHalfOf(CodePage page)
{
    return page == CodePage::DosLatin ? dosLatin : windows1252;
}

/// The upper half is the table's, and what a table leaves out above it is Latin-1. Nothing when the code
/// page lacks the character.
std::optional<char> byteOf(QChar character, QStringView upperHalf)
{
    // With windows1252, é is code 233, beyond the table's end, and keeps its value. dosLatin fills
    // all 128 places, so there é has to be searched for and gives 130.
    const char16_t code = character.unicode();
    if (code < 128 || (code >= 128 + upperHalf.size() && code < 256))
        return char(code);
    if (const qsizetype place = upperHalf.indexOf(character); place >= 0)
        return char(128 + place);
    return {};
}

QByteArray encoded(QStringView text, QStringView upperHalf)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar character : text) {
        // A surrogate pair gives one question mark: its high half writes it and its low half is
        // passed over.
        if (const auto byte = byteOf(character, upperHalf))
            bytes += *byte;
        else if (!character.isLowSurrogate())
            bytes += '?';
    }
    return bytes;
}

} // namespace

QByteArray toWindows1252(QStringView text)
{
    return encoded(text, windows1252);
}

QByteArray toDosLatin(QStringView text)
{
    return encoded(text, dosLatin);
}

QString fromWindows1252(QByteArrayView bytes)
{
    return decoded(bytes, windows1252);
}

QString fromDosLatin(QByteArrayView bytes)
{
    return decoded(bytes, dosLatin);
}

QString decodedText(const QByteArray& content)
{
    if (const auto marked = QStringConverter::encodingForData(content))
        return QStringDecoder(*marked)(content);
    const QString asUtf8 = QString::fromUtf8(content);
    // Bytes that are not valid UTF-8 do not survive the round trip. A lone E9 becomes U+FFFD,
    // which encodes as EF BF BD, so the content is read as Windows-1252 and gives é.
    return asUtf8.toUtf8() == content ? asUtf8 : fromWindows1252(content);
}

qsizetype firstOutside(QStringView text, CodePage page)
{
    const QStringView upperHalf = upperHalfOf(page);
    // No table has surrogates, so a character made of two is found at its first half.
    const auto missing =
        std::ranges::find_if(text, [&](QChar character) { return !byteOf(character, upperHalf); });
    return missing == text.end() ? -1 : missing - text.begin();
}

void requireCodePage(QStringView text, CodePage page, const QString& subject,
                     const std::function<QString()>& where)
{
    const qsizetype place = firstOutside(text, page);
    if (place < 0)
        return;
    // A character beyond the first 65536 takes two places, and is named whole.
    const qsizetype length = text[place].isHighSurrogate() && place + 1 < text.size() ? 2 : 1;
    throw FileError(QString("%1 no admite el carácter «%2» que tiene %3.")
                        .arg(subject, text.sliced(place, length), where()));
}

} // namespace talmira
