#pragma once

#include "mapconsole/line_grid.h"
#include "mapconsole/open_maps.h"

class QPlainTextEdit;

namespace talmira {

class GridView;

/// The work order that is being put together beside the map.
class OrderPanel {
public:
    OrderPanel(Screen& console, OpenMaps& maps);

    /// For the console to lay out; hidden while no order is open.
    QWidget* widget() const { return m_widget; }
    /// Brings the widgets up to date, after every step.
    void refresh();

    bool isOpen() const { return m_open; }
    void startNew();
    /// Begins an order if none is open.
    void append(const PanelLines& lines);
    /// Asks whether to keep the open order as a draft. False when it stays open.
    bool close();
    /// Stores the order with an `OrderStatus` and closes it. After a failure it stays as it is: false.
    bool store(int status);

    void editHeader();
    void editLine();
    /// Makes the current line a racking of one of the types on offer.
    void setOperation(const QString& code);
    void move(Move where) { m_grid.move(where); }
    void reload() { showLines(0, 0); }
    /// Says so on the status bar while there is no line.
    void noteEmptiness();

private:
    QWidget* makeLink(const QString& caption, const QString& tip, const Hook& work);
    void removeLine();
    void offerOperations();
    void showLines(size_t unchanged, int row);
    void discard();

    Screen& m_console;
    OpenMaps& m_maps;
    bool m_open = false;
    PanelOrder m_order;
    LineGrid m_grid{m_order.lines};
    std::vector<Row> m_rackingTypes;
    QWidget* m_widget;
    GridView* m_view;
    QPlainTextEdit* m_notes;
};

} // namespace talmira
