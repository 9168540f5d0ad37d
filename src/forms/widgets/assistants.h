#pragma once

// The pop-ups that a right click opens under a date or a number.

#include "values/decimal.h"

#include <QDate>

class QWidget;

namespace talmira {

std::optional<QDate> chooseDate(QDate current, QWidget& field);
std::optional<Decimal> calculate(Decimal current, QWidget& field);

} // namespace talmira
