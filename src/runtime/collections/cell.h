#pragma once

#include "values/value.h"

#include <memory>

namespace talmira {

/// What cells hold by reference: every holder sees the same object.
class SharedObject {
public:
    virtual ~SharedObject() = default;
};

/// What an array, a stack or a collection holds in one place: a value, a logical, null or an object.
/// A cell that was never written reads as false.
class Cell {
public:
    enum class Type : char {
        Text = 'C',
        Number = 'N',
        Date = 'D',
        DateTime = 'T',
        Logical = 'L',
        Object = 'O',
        Null = 'X'
    };

    Cell() = default;
    Cell(std::nullptr_t) : m_data(Object()) {}
    template <std::convertible_to<Value> T>
    Cell(T value)
    {
        if constexpr (std::same_as<T, bool>)
            m_data.emplace<bool>(value);
        else
            m_data.emplace<Value>(std::move(value));
    }
    template <std::derived_from<SharedObject> T>
    Cell(std::shared_ptr<T> object) : m_data(Object(std::move(object)))
    {
    }

    Type type() const;
    bool isWritten() const { return !std::holds_alternative<std::monostate>(m_data); }
    bool isTrue() const { return std::holds_alternative<bool>(m_data) && std::get<bool>(m_data); }
    /// An empty text unless it holds a text, a number or a date.
    Value value() const;
    /// Null unless it holds an object of that class.
    template <typename T = SharedObject>
    std::shared_ptr<T> object() const
    {
        const auto* held = std::get_if<Object>(&m_data);
        return held ? std::dynamic_pointer_cast<T>(*held) : nullptr;
    }
    QString display() const;

    /// Objects are equal only to themselves, and cells of different kinds never.
    friend bool operator==(const Cell& left, const Cell& right);
    /// An order among all cells: by kind, and then by value.
    friend bool operator<(const Cell& left, const Cell& right);
    /// Adds numbers, joins texts, and adds days to a date or seconds to a moment. Throws for anything else.
    friend Cell operator+(const Cell& left, const Cell& right);

private:
    using Object = std::shared_ptr<SharedObject>;

    std::variant<std::monostate, bool, Value, Object> m_data;
};

/// How a search compares texts. Trailing blanks do not count in an exact one.
enum class TextMatch { Exact, Prefix };

/// Whether a search stops at `stored`. Throws when the two are of different kinds.
bool matches(const Cell& stored, const Cell& sought, TextMatch textMatch);

inline Cell::Type xtype(const Cell& cell)
{
    return cell.type();
}

inline bool xisNull(const Cell& cell)
{
    return cell.type() == Cell::Type::Null;
}

} // namespace talmira
