#include "forms/icons.h"

#include <QFile>
#include <QRegularExpression>

namespace talmira {

QIcon icon(const QString& key)
{
    static const QRegularExpression extension(R"(\.(bmp|ico)$)");
    const QString path = ":/icons/" + key.trimmed().toLower().remove(extension) + ".svg";
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace talmira
