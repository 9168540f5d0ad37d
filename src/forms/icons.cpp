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

const QHash<QString, QIcon>& drawings()
{
    static const auto all = [] {
        QHash<QString, QIcon> icons;
        for (const QFileInfo& file : QDir(":/icons").entryInfoList({"*.svg"}))
            icons.insert(file.baseName(), QIcon(file.filePath()));
        return icons;
    }();
    return all;
}

} // namespace

QIcon icon(const QString& key)
{
    return drawings().value(drawingOf(key));
}

QStringList iconKeys()
{
    QStringList keys = drawings().keys();
    keys.sort();
    return keys;
}

} // namespace talmira
