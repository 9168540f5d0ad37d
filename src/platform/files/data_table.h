#pragma once

#include "values/mask.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace talmira {

struct DataColumn {
    QString name;
    Mask mask;
    /// What the user sees over the column, when its name was made from it for the files that limit names.
    QString heading = {};

    /// "Descripción (DESCRIPCI_N)", or only the name when the user sees that.
    QString described() const;
};

using DataRow = std::vector<Value>;

/// Rows in memory, each with one value a column: what files are written from and read into.
struct DataTable {
    std::vector<DataColumn> columns;
    std::vector<DataRow> rows;

    int columnCount() const { return int(columns.size()); }
    int rowCount() const { return int(rows.size()); }
    QStringList columnNames() const;
    /// The place of the first column of that name, case ignored.
    std::optional<int> findColumn(const QString& name) const;
};

/// `name` cut to `width` characters and, when `taken` has it already, ending in the first free number.
QString unusedName(const QString& name, const QStringList& taken, int width);

} // namespace talmira
