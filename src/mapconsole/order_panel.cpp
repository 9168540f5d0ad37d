/*
 * Keeps the order being made beside the maps, from its first line until it is stored or thrown
 * away. Lines arrive through append(), which opens a new order if there is none, and every change
 * to them ends in a reload of the grid that tells how many leading rows still hold. close() and
 * store() report whether the order is gone, so a caller can stop when the user cancels or saving
 * fails. While the panel is closed the order is empty.
 */
#include "mapconsole/order_panel.h"

#include "database/tables/operations.h"
#include "mapconsole/console_programs.h"
#include "products/programs.h"
#include "runtime/errors/errors.h"
#include "ui/popup_menu.h"

namespace talmira {

namespace {

constexpr int textColumn = 0;

// Two containers "ABC T-01" and "ABC T-07" give "ABC T-01 a T-07". With an operation X1 other than
// the plain racking, the text is "X1 de ABC T-01 a T-07".
QString textOf(const PanelLine& line)
{
    QString origin, destination;
    pgetobjdesx(line.work.destination, destination);
    if (line.kind == PanelLine::Kind::Correction)
        return line.operation + " a " + destination;

    // The short name of a winery that both share is shown once.
    pgetobjdesx(line.work.origin, origin);
    // A space as the fourth character marks a short name of three letters; it is cut from the
    // destination when both begin with it.
    if (origin.mid(3, 1) == " " && destination.startsWith(origin.left(4)))
        destination.remove(0, 4);
    const bool isPlain = line.kind == PanelLine::Kind::Transfer || line.operation == plainRacking;
    return (isPlain ? QString() : line.operation + " de ") + origin + " a " + destination;
}

QString symbolOf(const PanelLine& line)
{
    QString symbol = "vasijas";
    // A transfer counts vessels, so its unit is not looked up and the word set above stays.
    if (line.kind != PanelLine::Kind::Transfer)
        pgetsimbolo(line.work.quantity.unit, symbol);
    return symbol;
}

} // namespace

OrderPanel::OrderPanel(Screen& console, OpenMaps& maps) : m_console(console), m_maps(maps)
{
    declareLines();
    m_side.heading("Creando orden de trabajo", "Click o F3 para editar el encabezado de la orden",
                   [this] { editHeader(); });
    m_side.link("Editar línea", "Click o F7 para editar la línea de trabajo", [this] { editLine(); });
    m_side.link("Eliminar línea", "Click para eliminar la línea de trabajo", [this] { removeLine(); });
    m_side.link("Eliminar todo", "Click para eliminar todas las líneas de trabajo", [this] {
        m_order.lines.clear();
        reload();
    });
    m_side.notes("Observaciones:", [this] {
        // The row is asked for each time, since there may be none.
        const PanelLine* line = m_lines.current();
        return line ? line->work.notes : QString();
    });
    m_side.onRightClick(textColumn, [this] { offerOperations(); });
    m_side.shownWhen([this] { return m_open; });
    // Left to Qt, the focus of a panel that hides may go to a map that is behind, and bring it forward.
    m_side.beforeHiding([this] {
        if (const MapObjectPtr map = m_maps.active())
            m_maps.control().show(map->key());
    });
}

void OrderPanel::declareLines()
{
    m_lines
        .column({}, chars(40),
                [](const PanelLine& line) { return textOf(line) + (line.work.needsAttention ? " (*)" : ""); })
        .width(20);
    // The one column with a setter: what is typed goes straight into the line's quantity.
    const Field& quantity =
        m_lines
            .column(
                " Mover/dosis ", digits(9, 4),
                [](const PanelLine& line) { return line.work.quantity.amount; },
                [](PanelLine& line, const Value& amount) { line.work.quantity.amount = amount.toDecimal(); })
            .mask(panelQuantityMask())
            .readOnly(false)
            // A transfer line is always of one vessel.
            .skippedWhen(
                [this] { return m_lines.current() && m_lines.current()->kind == PanelLine::Kind::Transfer; });
    m_lines.column({}, chars(7), symbolOf).width(5);
    m_lines.keepCursorIn(quantity.term());
}

// Clears the status only when it still shows this very text, so that messages from others are not
// wiped.
void OrderPanel::noteEmptiness()
{
    static const QString noRows = "No hay registros que cumplan la condicion";
    if (m_order.lines.empty())
        m_console.setStatus(noRows);
    else if (m_console.status() == noRows)
        m_console.setStatus({});
}

void OrderPanel::showLines(size_t unchanged, int row)
{
    m_lines.reload(unchanged, row);
    noteEmptiness();
}

// An open order has to be closed first, and the user may cancel that. Lines need no clearing here,
// for discard() has emptied them. The winery proposed is that of the map last loaded.
void OrderPanel::startNew()
{
    if (!close())
        return;
    int winery = 0;
    pgetbnro(m_maps.lastLoaded(), winery);
    m_order.header = {
        .description = "NUEVA ORDEN DESDE IG", .plannedStart = now(), .plannedEnd = now(), .winery = winery};
    m_open = true;
    reload();
}

void OrderPanel::append(const PanelLines& lines)
{
    if (lines.empty())
        return;
    if (!m_open)
        startNew();
    // Rows before this count are kept. Adding 2 lines to 3 reloads from row 3 and puts the cursor
    // on row 4, the last.
    const size_t before = m_order.lines.size();
    m_order.lines.insert(m_order.lines.end(), lines.begin(), lines.end());
    showLines(before, int(m_order.lines.size()) - 1);
}

bool OrderPanel::close()
{
    if (!m_open)
        return true;
    const Answer answer = askOrCancel("¿Desea guardar la orden de trabajo actual?", m_console.info().title);
    // Yes succeeds only if the draft is stored; if that fails, or on cancel, the order stays open.
    if (answer == Answer::Yes)
        return store(OrderStatus::Draft);
    if (answer == Answer::No)
        discard();
    return answer == Answer::No;
}

bool OrderPanel::store(int status)
{
    // The current row may hold a quantity still being typed, which must be checked before the
    // order is written.
    if (m_lines.current())
        m_lines.validateRest();
    const ScreenInfo& self = m_console.info();
    // Old errors are cleared first, so that hasCurrentError() below speaks of this attempt alone.
    perror(self.name, self.title, ErrorReport::Clear);
    int error = 0;
    pauxigtrab(m_order, status, error);
    if (error) {
        if (hasCurrentError())
            perror(self.name, self.title);
        // The order is kept, for the user to mend it and try again.
        return false;
    }
    discard();
    // A draft moves no wine; the maps are read again only for a finished order.
    if (isFinished(status))
        m_maps.renew();
    return true;
}

void OrderPanel::discard()
{
    m_open = false;
    m_order = {};
    // Reloads the grid directly rather than through showLines(), which would put the message about
    // no rows in the status.
    m_lines.reload(0, 0);
}

void OrderPanel::editHeader()
{
    int error = 0;
    // The error can be ignored, because waskotdat changes nothing unless it is accepted.
    if (m_open)
        waskotdat(m_order.header, error);
}

void OrderPanel::editLine()
{
    PanelLine* line = m_lines.current();
    if (!line)
        return;
    const auto editor = line->kind == PanelLine::Kind::Racking    ? wauxigmov
                        : line->kind == PanelLine::Kind::Transfer ? wauxigmovvas
                                                                  : wauxigcorr;
    int error = 0;
    editor(*line, error);
    // Rows above the edited one are unchanged, so the reload starts at that row and the cursor
    // stays there.
    if (!error)
        showLines(m_lines.currentRow(), m_lines.currentRow());
}

void OrderPanel::removeLine()
{
    if (!m_lines.current())
        return;
    m_order.lines.erase(m_order.lines.begin() + m_lines.currentRow());
    showLines(m_lines.currentRow(), 0);
}

void OrderPanel::offerOperations()
{
    const PanelLine* line = m_lines.current();
    if (!line || line->kind != PanelLine::Kind::Racking)
        return;
    // Read on first use and then kept by the panel; an empty result is asked for again next time.
    if (m_rackingTypes.empty())
        m_rackingTypes = from(OPERA).where(OPERA.OperTipo == "M").orderBy({OPERA.OperCod}).all();
    if (m_rackingTypes.empty())
        return;

    PopupMenu menu(m_console.window());
    for (int number = 0; const Row& type : m_rackingTypes) {
        // Each item carries its operation code as the extra, which dispatch receives along with
        // the action.
        menu.MenuItem(++number, type[OPERA.OperDesc], "ID_GRID", type[OPERA.OperCod]);
        menu.setMark(number, type[OPERA.OperCod] == line->operation);
    }
    if (const auto choice = menu.ShowMenu())
        m_console.dispatch(choice->action, choice->extra);
}

void OrderPanel::setOperation(const QString& code)
{
    PanelLine* line = m_lines.current();
    const auto isChosen = [&](const Row& type) { return type[OPERA.OperCod] == code; };
    // Accepts only codes from the list that offerOperations() has read; until then the list is
    // empty and every code is ignored.
    if (!line || line->kind != PanelLine::Kind::Racking || std::ranges::none_of(m_rackingTypes, isChosen))
        return;
    line->operation = code;
    showLines(m_lines.currentRow(), m_lines.currentRow());
}

} // namespace talmira
