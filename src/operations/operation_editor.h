#pragma once

#include "database/tables/operations.h"
#include "forms/transaction.h"
#include "operations/programs.h"

namespace talmira {

/// The frame of the four operation editors: code and description, the caller's mode and type, the delete
/// refusals. It reads and writes only the columns that have a field or are `carried`.
class OperationEditor : public Transaction {
public:
    /// The title given is the program's description; the window is named after the type.
    OperationEditor(ScreenInfo info, const QString& code, QChar type, Mode mode);

    void requireCodeAndDescription(
        const QString& noCode = "No puede Ingresarse Operación en Blanco",
        const QString& noDescription = "La descripción de la Operación no puede quedar vacía.");
    void carry(const Term& column) { m_carried.push_back(column); }

    // The fields that several editors have.
    void addUnit(const QString& label, QChar use);
    void addReference();
    void addVoucher();
    Field& addInheritable();
    Field& addExpiry();
    Field& addDays();

    /// Returns the mode at closing.
    Mode edit();

private:
    void keepToCallersOperation();

    QString m_code;
    QChar m_type;
    std::vector<Term> m_carried{OPERA.OperTipo};
};

} // namespace talmira
