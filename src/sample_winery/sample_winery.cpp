/*
 * Runs the areas in an order where each finds the rows it refers to, such as containers before
 * orders, and commits at the end. The areas share storeSample, which inserts a row or, if its key
 * exists, updates it.
 */
#include "sample_winery/parts.h"
#include "sample_winery/programs.h"

namespace talmira {

void storeSample(const std::vector<Term>& columns, const std::vector<std::vector<Value>>& rows)
{
    const Table& table = *columns.front().table();
    for (const auto& values : rows) {
        Row row;
        // A short row leaves its last columns unset; one longer than the columns throws.
        for (size_t place = 0; place < values.size(); ++place)
            row.setValue(columns.at(place), values[place]);
        if (!insertIfNew(table, row))
            update(table, row);
    }
}

void fillSampleWinery()
{
    addSampleCompanies();
    addSampleVineyard();
    addSampleProducts();
    addSampleOperations();
    addSampleCellar();
    addSampleOrders();
    addSampleLaboratory();
    addSampleSpecifications();
    addSampleTemplates();
    addSampleSettings();
    addSampleUsers();
    addSampleFieldwork();
    commit();
}

} // namespace talmira
