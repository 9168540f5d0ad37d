#include "platform/files/code_pages.h"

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
        if (const int place = character.unicode() - 128; place >= 0 && place < upperHalf.size())
            character = upperHalf[place];
    }
    return text;
}

/// The upper half is the table's, and what a table leaves out above it is Latin-1.
QByteArray encoded(QStringView text, QStringView upperHalf)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code < 128 || (code >= 128 + upperHalf.size() && code < 256))
            bytes += char(code);
        else if (const qsizetype place = upperHalf.indexOf(character); place >= 0)
            bytes += char(128 + place);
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

qsizetype firstOutsideDosLatin(QStringView text)
{
    for (qsizetype place = 0; place < text.size(); ++place) {
        if (text[place].unicode() >= 128 && !dosLatin.contains(text[place]))
            return place;
    }
    return -1;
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
    return asUtf8.toUtf8() == content ? asUtf8 : fromWindows1252(content);
}

} // namespace talmira
