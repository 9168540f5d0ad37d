#pragma once

#include "forms/rules/form.h"

namespace talmira {

/// The rows of a list: loaded, sorted and walked, but never written.
class Listing : public Form {
public:
    static constexpr int limit = 10000;

    Listing() { m_rows.clear(); }

    bool isGrid() const override { return true; }
    bool isEnterable(int field) const override { return !m_rows.empty() && Form::isEnterable(field); }

    /// False when there were more rows than the limit.
    bool fill(std::vector<Row> rows);
    void goTo(int row, int field = -1);
    /// Ascending, or descending when it was ascending by this column.
    void sortBy(int field);
    std::optional<std::pair<int, Qt::SortOrder>> sorting() const { return m_sorting; }
    std::vector<Row> rowsInLoadOrder() const;

private:
    std::vector<int> m_loadPlace; ///< Where each row stood when it was loaded.
    std::optional<std::pair<int, Qt::SortOrder>> m_sorting;
};

} // namespace talmira
