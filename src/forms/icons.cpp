#include "forms/icons.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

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

/// Draws one of our SVG files. Qt's own engine for them is a plugin, found and opened at the first icon, and
/// it reads each file twice: once when the icon is made and again when it is first drawn.
class Drawing : public QIconEngine {
public:
    explicit Drawing(QString file) : m_file(std::move(file)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatioF(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QString key =
            QString("talmira:%1:%2x%3:%4").arg(m_file).arg(size.width()).arg(size.height()).arg(mode);
        QPixmap drawn;
        if (QPixmapCache::find(key, &drawn))
            return drawn;
        if (mode == QIcon::Normal || mode == QIcon::Active) {
            drawn = QPixmap(size);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            QSvgRenderer(m_file).render(&painter);
        } else {
            QStyleOption option;
            option.palette = QApplication::palette();
            drawn =
                QApplication::style()->generatedIconPixmap(mode, pixmap(size, QIcon::Normal, state), &option);
        }
        QPixmapCache::insert(key, drawn);
        return drawn;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new Drawing(m_file); }
    QString key() const override { return "talmira"; }

private:
    QString m_file;
};

} // namespace

QIcon icon(const QString& key)
{
    // Trees ask for the same few keys at every node.
    static QHash<QString, QIcon> byKey;
    if (const auto known = byKey.constFind(key); known != byKey.constEnd())
        return *known;
    static QHash<QString, QIcon> made;
    const QString file = ":/icons/" + drawingOf(key) + ".svg";
    if (!made.contains(file))
        made.insert(file, QFile::exists(file) ? QIcon(new Drawing(file)) : QIcon());
    return *byKey.insert(key, made.value(file));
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
