#pragma once

#include "forms/side_panel.h"
#include "mapconsole/open_maps.h"
#include "mapconsole/panel_order.h"

namespace talmira {

class GridView;

/// The work order that is being put together beside the map.
class OrderPanel {
public:
    OrderPanel(Screen& console, OpenMaps& maps);

    /// For the console to place beside the map; hidden while no order is open.
    SidePanel& side() { return m_side; }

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
    void move(Move where) { m_lines.move(where); }
    void reload() { showLines(0, 0); }
    /// Says so on the status bar while there is no line.
    void noteEmptiness();

private:
    void declareLines();
    void removeLine();
    void offerOperations();
    void showLines(size_t unchanged, int row);
    void discard();

    Screen& m_console;
    OpenMaps& m_maps;
    bool m_open = false;
    PanelOrder m_order;
    ItemGrid<PanelLine> m_lines{m_order.lines};
    SidePanel m_side{m_lines};
    std::vector<Row> m_rackingTypes;
};

} // namespace talmira
