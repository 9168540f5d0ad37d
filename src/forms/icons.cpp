#include "forms/icons.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

namespace talmira {
namespace {

/// The drawing that a key names: its own, or the one that it shares with another key.
QString drawingOf(const QString& key)
{
    static const QRegularExpression extension(R"(\.(bmp|ico)$)");
    static const QHash<QString, QString> aliases{
        {"adv", "exportar"},     {"confirm", "exportar"},  {"drive", "exportar"},  {"excel", "planilla"},
        {"faenas", "faena"},     {"impresor", "imprimir"}, {"lapiz", "modifica"},  {"llavero1", "key"},
        {"parcelas", "parcela"}, {"prompt", "buscar"},     {"replicar", "copiar"}, {"rnglis2", "reporte"},
        {"typer00c", "reporte"},
    };
    const QString name = key.trimmed().toLower().remove(extension);
    return aliases.value(name, name);
}

} // namespace

QIcon icon(const QString& key)
{
    // Each is parsed when first asked for; all of them at once would hold up the start.
    static QHash<QString, QIcon> loaded;
    const QString file = ":/icons/" + drawingOf(key) + ".svg";
    if (!loaded.contains(file))
        loaded.insert(file, QFile::exists(file) ? QIcon(file) : QIcon());
    return loaded.value(file);
}

QStringList iconKeys()
{
    QStringList keys;
    for (const QFileInfo& file : QDir(":/icons").entryInfoList({"*.svg"}))
        keys << file.baseName();
    keys.sort();
    return keys;
}

} // namespace talmira
