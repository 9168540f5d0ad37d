#pragma once

#include "platform/files/pivot_table.h"

namespace talmira {

/// Summarises values as a spreadsheet does: blanks are skipped, and texts only counted.
class Summariser {
public:
    void add(const Value& value);
    Decimal result(Summary summary) const;

private:
    int m_count = 0;
    int m_numbers = 0;
    Decimal m_sum;
    Decimal m_maximum;
    Decimal m_minimum;
};

} // namespace talmira
