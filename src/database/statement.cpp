#include "database/statement.h"

namespace talmira {

QString Result::failureText() const
{
    if (errorText.isEmpty())
        return QString("An error has ocurred. There is no information to display.(%1)").arg(errorCode);
    return QString("Error:%1. The text for the message is: \"%2\"").arg(errorCode, 5).arg(errorText);
}

} // namespace talmira
