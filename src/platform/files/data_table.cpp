/*
 * Names, describes and finds the columns of a table in memory.
 */
#include "platform/files/data_table.h"

#include "values/text.h"

namespace talmira {

QString DataColumn::described() const
{
    return heading.isEmpty() || heading == name ? name : QString("%1 (%2)").arg(heading, name);
}

QStringList DataTable::columnNames() const
{
    QStringList names;
    for (const DataColumn& column : columns)
        names << column.name;
    return names;
}

std::optional<int> DataTable::findColumn(const QString& name) const
{
    for (int place = 0; place < columnCount(); ++place) {
        if (columns[place].name.compare(name, Qt::CaseInsensitive) == 0)
            return place;
    }
    return {};
}

QString unusedName(const QString& name, const QStringList& taken, int width)
{
    QString candidate = fitted(name, width);
    // The number counts within the width, so the name is cut further to make room for it.
    // DESCRIPCION at width 10 gives DESCRIPCIO, or DESCRIPCI2 if that is taken. Names that differ
    // in case alone count as the same.
    for (int number = 2; taken.contains(candidate, Qt::CaseInsensitive); ++number) {
        const QString suffix = QString::number(number);
        candidate = fitted(name, width - int(suffix.size())) + suffix;
    }
    return candidate;
}

} // namespace talmira
