/*
 * Writes map objects to the clipboard as text and reads them back. `copiarSeleccion` puts the
 * marker on the first line, the shared kind on the second and one code on each line after;
 * `pegarSeleccion` relies on that order.
 */
#include "runtime/map_objects/map_clipboard.h"

#include "values/text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

namespace talmira {

namespace {

constexpr QStringView marker = u"[objetos-orvenda]";

QStringList linesOf(const QString& text)
{
    // "\r\n" stands first so that it counts as one break, not two.
    static const QRegularExpression lineEnd("\r\n|\n|\r");
    QStringList lines = text.split(lineEnd);
    // A final line break leaves an empty last piece: "a\nb\n" gives two lines. `split` returns at
    // least one piece, so `back` is valid.
    if (lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

/// 0 for a line that begins with no whole number, or with one too long to be a code.
qint64 leadingCode(const QString& line)
{
    static const QRegularExpression number(R"(^\s*\+?([0-9]+))");
    return number.match(line).captured(1).toLongLong();
}

} // namespace

QString commonKindOf(const MapObjectList& objects)
{
    QString kind;
    for (const MapObjectPtr& object : objects) {
        // The first object sets the kind, and a different one turns it into "*", which then stays.
        if (object)
            kind = kind.isEmpty() || kind == letterOf(object->kind) ? letterOf(object->kind) : "*";
    }
    return kind;
}

void copiarSeleccion(const MapObjectList& objects)
{
    QStringList lines{marker.toString(), commonKindOf(objects)};
    for (const MapObjectPtr& object : objects) {
        if (object)
            lines << QString::number(object->code);
    }
    QGuiApplication::clipboard()->setText(lines.join('\n') + '\n');
}

bool pegadoEsValido()
{
    return QGuiApplication::clipboard()->text().startsWith(marker);
}

PastedMapObjects pegarSeleccion()
{
    const QString text = QGuiApplication::clipboard()->text();
    const QStringList lines = text.startsWith(marker) ? linesOf(text) : QStringList();
    // Marker, kind and at least one code line are needed.
    if (lines.size() < 3)
        return {};
    PastedMapObjects pasted{.kind = lines[1]};
    for (const QString& line : lines.mid(2)) {
        // "12 abc" gives 12, while "0", "-5" and "abc" are skipped.
        if (const qint64 code = leadingCode(line); code > 0)
            pasted.codes.push_back(code);
    }
    return pasted;
}

QStringList dropDataArray(const QString& text)
{
    QStringList lines = linesOf(text);
    lines.removeIf([](const QString& line) { return isBlank(line); });
    return lines;
}

} // namespace talmira
