#pragma once

#include "values/mask.h"

#include <QPoint>

class QIcon;

#include <functional>
#include <vector>

namespace talmira {

/// What the header band of a screen shows.
struct HeaderValues {
    QString company;
    QString user;
    QString station;
};

/// A grid as its user reads it: a choice is its text, and the rows are in the order in which they were
/// loaded.
struct GridContents {
    struct Column {
        QString heading;
        QString name;
        Mask mask;
    };

    QString title;
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
};

/// What every screen needs from the layers above this one. The shell fills it in at start-up.
struct Host {
    std::function<HeaderValues()> header;
    /// Topic 0 is the contents.
    std::function<void(int topic)> help;
    /// A right click on a grid's header, at a place on the screen.
    std::function<void(const GridContents&, QPoint)> gridMenu;
    /// Asks for an export file and its format; a format left empty means that the user gave up.
    std::function<void(QString& file, QString& format)> exportFile;
    /// The picture of a key of the icon list, null for none. Without it, only our own drawings are known.
    std::function<QIcon(const QString& key)> icon;
};

inline Host& host()
{
    static Host instance;
    return instance;
}

} // namespace talmira
