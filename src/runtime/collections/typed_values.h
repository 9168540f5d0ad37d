#pragma once

// The operands of compiled templates.

#include "runtime/collections/cell.h"

namespace talmira {

/// A value with its kind, a short text such as "obj" or "cant" that is the caller's to choose and to check.
class DaxValor : public SharedObject {
public:
    QString getTipo() const { return m_kind; }
    Cell getValor() const { return m_value; }

protected:
    DaxValor(QString kind, Cell value) : m_kind(std::move(kind)), m_value(std::move(value)) {}
    void setValor(Cell value) { m_value = std::move(value); }

private:
    QString m_kind;
    Cell m_value;
};

class DaxConstante : public DaxValor {
public:
    DaxConstante(QString kind, Cell value) : DaxValor(std::move(kind), std::move(value)) {}
};

class DaxVariable : public DaxValor {
public:
    DaxVariable(QString kind, QString name, Cell value)
        : DaxValor(std::move(kind), std::move(value)), m_name(std::move(name))
    {
    }

    QString getId() const { return m_name; }
    using DaxValor::setValor;

private:
    QString m_name;
};

/// A quantity with the code of its unit of measure.
class DaxCantidad : public SharedObject {
public:
    DaxCantidad(Decimal quantity, int unit) : m_quantity(quantity), m_unit(unit) {}

    Decimal getCantidad() const { return m_quantity; }
    int getUnidad() const { return m_unit; }

private:
    Decimal m_quantity;
    int m_unit;
};

inline std::shared_ptr<DaxConstante> constante(const QString& kind, const Cell& value = "")
{
    return std::make_shared<DaxConstante>(kind, value);
}

inline std::shared_ptr<DaxVariable> variable(const QString& kind, const QString& name, const Cell& value = "")
{
    return std::make_shared<DaxVariable>(kind, name, value);
}

inline std::shared_ptr<DaxCantidad> cantidad(Decimal quantity = 0, int unit = 0)
{
    return std::make_shared<DaxCantidad>(quantity, unit);
}

} // namespace talmira
