/*
 * Looks up icons by key, first among the pictures added at run time and then among the program's
 * drawings. Added pictures live in one list for the whole process, under trimmed lower-case keys.
 * A combined icon is made on the first request for its "a.b" key and kept there, so later requests
 * find it ready.
 */
#include "ui/icon_list.h"

#include "forms/host.h"
#include "forms/icons.h"

#include <QPainter>

namespace talmira {
namespace {

struct AddedIcon {
    QString key;
    QIcon picture;
    bool combined = false;
};

std::vector<AddedIcon>& addedIcons()
{
    static std::vector<AddedIcon> icons;
    return icons;
}

QString normalised(const QString& key)
{
    return key.trimmed().toLower();
}

// The result is null when neither source has the key, and `existeIcono` relies on that.
QIcon find(const QString& key)
{
    const auto added = std::ranges::find(addedIcons(), normalised(key), &AddedIcon::key);
    return added == addedIcons().end() ? icon(key) : added->picture;
}

QIcon drawnOver(const QIcon& background, const QIcon& foreground)
{
    QIcon result;
    // Draws the pair afresh at each size, so that the combined icon has a pixmap for each instead
    // of scaling a single one.
    for (const int side : {16, 20, 24, 32, 48, 96}) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        background.paint(&painter, picture.rect());
        foreground.paint(&painter, picture.rect());
        painter.end();
        result.addPixmap(picture);
    }
    return result;
}

} // namespace

QIcon getIcono(const QString& key)
{
    // Splits at the first dot only: "a.b.c" asks for "a" with "b.c" drawn over it, and "b.c" must
    // already exist.
    if (key.contains('.'))
        overlay(key.section('.', 0, 0), key.section('.', 1));
    return existeIcono(key) ? find(key) : icon("none");
}

bool existeIcono(const QString& key)
{
    return !find(key).isNull();
}

QStringList getIconos(bool includeCombined)
{
    QStringList keys = iconKeys();
    for (const AddedIcon& added : addedIcons()) {
        if (includeCombined || !added.combined)
            keys << added.key;
    }
    return keys;
}

void overlay(const QString& background, const QString& foreground)
{
    const QString key = normalised(background) + '.' + normalised(foreground);
    // The first test keeps a key from being added twice.
    if (!existeIcono(key) && existeIcono(background) && existeIcono(foreground))
        addedIcons().push_back({key, drawnOver(find(background), find(foreground)), true});
}

bool loadimage(const QString& key, const QString& file)
{
    const QPixmap picture(file);
    if (picture.isNull() || existeIcono(key))
        return false;
    addedIcons().push_back({normalised(key), QIcon(picture)});
    return true;
}

void serveIconsToScreens()
{
    host().icon = [](const QString& key) {
        const QIcon picture = getIcono(key); // which also makes a key "a.b" of two pictures known
        // `getIcono` answers a missing key with the "none" picture, so this test is needed to give
        // the screens a null icon instead.
        return existeIcono(key) ? picture : QIcon();
    };
}

} // namespace talmira
