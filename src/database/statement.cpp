#include "database/statement.h"

namespace talmira {

size_t heldBytes(const std::vector<Value>& row)
{
    size_t bytes = 0;
    for (const Value& value : row)
        bytes += sizeof(Value) + (value.is<QString>() ? size_t(value.toText().size()) * sizeof(QChar) : 0);
    return bytes;
}

QString Result::failureText() const
{
    const QString said = lead.isEmpty() ? QString("La base de datos rechazó la operación.") : lead;
    // The user reads the sentence; the administrator needs the driver's own words, which are often English.
    if (errorText.isEmpty())
        return QString("%1 Detalle: sin más información (código %2).").arg(said).arg(errorCode);
    return QString("%1 Detalle: %2 (código %3).").arg(said, errorText).arg(errorCode);
}

} // namespace talmira
