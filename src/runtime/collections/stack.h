/*
 * Keeps cells in a vector whose end is the top of the stack, so pushing and popping leave the
 * cells below in place. The free functions forward to the members, and popping an empty stack
 * throws.
 */
#pragma once

#include "runtime/collections/cell.h"

#include <stdexcept>
#include <vector>

namespace talmira {

class Stack : public SharedObject {
public:
    int tope() const { return int(m_cells.size()); }
    bool isEmpty() const { return m_cells.empty(); }
    void clear() { m_cells.clear(); }
    void push(Cell value) { m_cells.push_back(std::move(value)); }

    Cell pop()
    {
        if (isEmpty())
            throw std::out_of_range("La pila está vacía.");
        // Moved out first, because pop_back destroys the cell.
        Cell top = std::move(m_cells.back());
        m_cells.pop_back();
        return top;
    }

private:
    std::vector<Cell> m_cells;
};

inline void xpush(Stack& stack, Cell value)
{
    stack.push(std::move(value));
}

inline Cell xpop(Stack& stack)
{
    return stack.pop();
}

inline bool xIsEmpty(const Stack& stack)
{
    return stack.isEmpty();
}

} // namespace talmira
