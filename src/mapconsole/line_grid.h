#pragma once

#include "forms/rules/flow.h"
#include "forms/rules/listing.h"
#include "mapconsole/panel_order.h"

namespace talmira {

/// The lines of the panel's order, a row each. A typed quantity is in its line at once.
class LineGrid : public Listing, public Flow {
public:
    static constexpr int textColumn = 0;

    explicit LineGrid(PanelLines& lines);

    /// Shows the lines again, of which the first `unchanged` have their rows already, and goes to a row.
    void reload(size_t unchanged, int row);
    /// Null when there is no row.
    PanelLine* currentLine() { return rowCount() > 0 ? &m_lines[currentRow()] : nullptr; }
    void move(Move where);

    Form& activeForm() override { return *this; }
    void goTo(Form&, int row, int field) override;
    void goForward() override { move(Move::Next); }
    void goBack() override { move(Move::Previous); }
    void doubleClick() override { move(Move::Next); }

private:
    Row rowOf(const PanelLine& line) const;

    PanelLines& m_lines;
    const Variable<QString> m_text{chars(40), "Trab"};
    const Variable<Decimal> m_quantity{digits(9, 4), "Cant"};
    const Variable<QString> m_symbol{chars(7), "Simb"};
};

} // namespace talmira
