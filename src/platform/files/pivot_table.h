#pragma once

#include "platform/files/data_table.h"

#include <map>
#include <set>

namespace talmira {

/// The rows that pivot tables summarise, each value given as a place among its column's distinct values.
struct PivotCache {
    struct Field {
        QString name;
        Mask mask;
        /// In ascending order, with the blank last. Texts that differ only in case are one item.
        std::vector<Value> items;
    };

    explicit PivotCache(const DataTable& table);
    /// Case is ignored.
    std::optional<int> findField(const QString& name) const;
    /// A text also finds the number or date that shows as it.
    std::optional<int> findItem(int field, const Value& item) const;

    std::vector<Field> fields;
    std::vector<std::vector<int>> records;
};

/// A blank text or the empty date; zero is a number like any other.
bool isBlankItem(const Value& item);

enum class Summary { Sum, Average, Count, Maximum, Minimum };

/// A pivot table over a PivotCache, whose fields and items it knows by their places.
struct PivotTable {
    struct Field {
        QString caption; ///< Empty: the name in the cache.
        QString numberFormat;
        bool subtotals = false;
        bool descending = false;
        bool pageBreaks = false;
        bool blankLines = false;
        std::map<int, QString> itemCaptions;
        std::set<int> hiddenItems;
    };

    struct DataField {
        int field = 0;
        Summary summary = Summary::Sum;
        QString caption;
        QString numberFormat;
    };

    QString name;
    std::optional<int> autoFormat;  ///< The spreadsheet's code, from 0 to 20.
    bool columnGrandTotals = false; ///< A last row with each column's total.
    bool rowGrandTotals = false;    ///< A last column with each row's total.
    std::vector<Field> fields;      ///< One for each field of the cache.
    std::vector<int> rowFields;
    std::vector<int> columnFields;
    std::vector<int> pageFields;
    std::vector<DataField> dataFields;
};

} // namespace talmira
