/*
 * Keeps running figures from which any Summary can be read at any time, so values need not be
 * stored.
 */
#include "platform/files/summary.h"

#include "platform/files/cells.h"

namespace talmira {

void Summariser::add(const Value& value)
{
    // Texts are counted here but go no further; dates go on as their day numbers.
    m_count += !isBlankItem(value);
    Decimal number = value.toDecimal();
    if (!value.isNumber()) {
        const auto day = cellNumber(value);
        if (!day)
            return;
        number = Decimal::fromDouble(*day);
    }
    // The first number replaces the initial zero, which would otherwise be the maximum of -5 and
    // -3.
    m_maximum = m_numbers == 0 ? number : std::max(m_maximum, number);
    m_minimum = m_numbers == 0 ? number : std::min(m_minimum, number);
    m_sum += number;
    ++m_numbers;
}

Decimal Summariser::result(Summary summary) const
{
    switch (summary) {
    case Summary::Sum:
        return m_sum;
    case Summary::Average:
        // Divides by the numbers alone: 4, 6 and a text average 5, though their count is 3.
        return m_numbers == 0 ? 0 : m_sum / m_numbers;
    case Summary::Count:
        return m_count;
    case Summary::Maximum:
        return m_maximum;
    case Summary::Minimum:
        return m_minimum;
    }
    return 0;
}

} // namespace talmira
