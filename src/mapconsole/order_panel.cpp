#include "mapconsole/order_panel.h"

#include "database/tables/operations.h"
#include "forms/widgets/grid_view.h"
#include "mapconsole/standins/standins.h"
#include "runtime/errors/errors.h"
#include "runtime/ui/popup_menu.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace talmira {

OrderPanel::OrderPanel(Screen& console, OpenMaps& maps)
    : m_console(console),
      m_maps(maps),
      m_widget(new QFrame),
      m_view(new GridView(m_grid, {[&console](const Hook& work) { return console.step(work); }, &m_grid})),
      m_notes(new QPlainTextEdit)
{
    m_view->setObjectName("orderLines");
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_view, &QWidget::customContextMenuRequested, m_view, [this](QPoint place) {
        const QModelIndex cell = m_view->indexAt(place);
        if (cell.column() == LineGrid::textColumn)
            m_console.step([this] { offerOperations(); });
    });
    m_notes->setObjectName("lineNotes");
    m_notes->setReadOnly(true);
    m_notes->setProperty("locked", true);
    m_notes->setFocusPolicy(Qt::ClickFocus);
    m_notes->setFixedHeight(m_notes->fontMetrics().height() * 5);
    auto* notesLabel = new QLabel("Observaciones:");
    notesLabel->setObjectName("heading");

    QWidget* header = makeLink("Creando orden de trabajo", "Click o F3 para editar el encabezado de la orden",
                               [this] { editHeader(); });
    header->setProperty("heads", true);
    auto* links = new QHBoxLayout;
    links->addWidget(
        makeLink("Editar línea", "Click o F7 para editar la línea de trabajo", [this] { editLine(); }));
    links->addWidget(
        makeLink("Eliminar línea", "Click para eliminar la línea de trabajo", [this] { removeLine(); }));
    links->addWidget(makeLink("Eliminar todo", "Click para eliminar todas las líneas de trabajo", [this] {
        m_order.lines.clear();
        reload();
    }));
    links->addStretch(1);

    m_widget->setObjectName("orderPanel");
    m_widget->setFixedWidth(m_view->sizeHint().width() + 16);
    m_widget->hide();
    auto* layout = new QVBoxLayout(m_widget);
    layout->setContentsMargins(12, 6, 12, 12);
    layout->addWidget(header, 0, Qt::AlignLeft);
    layout->addWidget(m_view, 1);
    layout->addLayout(links);
    layout->addWidget(notesLabel);
    layout->addWidget(m_notes);
}

QWidget* OrderPanel::makeLink(const QString& caption, const QString& tip, const Hook& work)
{
    auto* link = new QPushButton(caption);
    link->setObjectName("link");
    link->setToolTip(tip);
    link->setCursor(Qt::PointingHandCursor);
    link->setFocusPolicy(Qt::NoFocus);
    link->setAutoDefault(false);
    QObject::connect(link, &QPushButton::clicked, link, [this, work] { m_console.step(work); });
    return link;
}

void OrderPanel::refresh()
{
    // Left to Qt, the focus of a panel that hides may go to a map that is behind, and bring it forward.
    if (const MapObjectPtr map = m_maps.active(); map && !m_open && m_widget->isVisible())
        m_maps.control().show(map->key());
    m_widget->setVisible(m_open);
    if (!m_open)
        return;
    m_widget->parentWidget()->layout()->activate(); // for the cell's editor to find its place
    m_view->refresh();
    const PanelLine* line = m_grid.currentLine();
    if (const QString notes = line ? line->work.notes : QString(); notes != m_notes->toPlainText())
        m_notes->setPlainText(notes);
}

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
    m_grid.reload(unchanged, row);
    noteEmptiness();
}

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
    const size_t before = m_order.lines.size();
    m_order.lines.insert(m_order.lines.end(), lines.begin(), lines.end());
    showLines(before, int(m_order.lines.size()) - 1);
}

bool OrderPanel::close()
{
    if (!m_open)
        return true;
    const Answer answer = askOrCancel("¿Desea guardar la orden de trabajo actual?", m_console.info().title);
    if (answer == Answer::Yes)
        return store(OrderStatus::Draft);
    if (answer == Answer::No)
        discard();
    return answer == Answer::No;
}

bool OrderPanel::store(int status)
{
    if (m_grid.currentLine())
        m_grid.validateRest();
    const ScreenInfo& self = m_console.info();
    perror(self.name, self.title, ErrorReport::Clear);
    int error = 0;
    pauxigtrab(m_order, status, error);
    if (error) {
        if (hasCurrentError())
            perror(self.name, self.title);
        return false;
    }
    discard();
    if (isFinished(status))
        m_maps.renew();
    return true;
}

void OrderPanel::discard()
{
    m_open = false;
    m_order = {};
    m_grid.reload(0, 0);
}

void OrderPanel::editHeader()
{
    int error = 0;
    if (m_open)
        waskotdat(m_order.header, error);
}

void OrderPanel::editLine()
{
    PanelLine* line = m_grid.currentLine();
    if (!line)
        return;
    const auto editor = line->kind == PanelLine::Kind::Racking    ? wauxigmov
                        : line->kind == PanelLine::Kind::Transfer ? wauxigmovvas
                                                                  : wauxigcorr;
    int error = 0;
    editor(*line, error);
    if (!error)
        showLines(m_grid.currentRow(), m_grid.currentRow());
}

void OrderPanel::removeLine()
{
    if (!m_grid.currentLine())
        return;
    m_order.lines.erase(m_order.lines.begin() + m_grid.currentRow());
    showLines(m_grid.currentRow(), 0);
}

void OrderPanel::offerOperations()
{
    const PanelLine* line = m_grid.currentLine();
    if (!line || line->kind != PanelLine::Kind::Racking)
        return;
    if (m_rackingTypes.empty())
        m_rackingTypes = from(OPERA).where(OPERA.OperTipo == "M").orderBy({OPERA.OperCod}).all();
    if (m_rackingTypes.empty())
        return;

    PopupMenu menu(m_console.window());
    for (int number = 0; const Row& type : m_rackingTypes) {
        menu.MenuItem(++number, type[OPERA.OperDesc], "ID_GRID", type[OPERA.OperCod]);
        menu.setMark(number, type[OPERA.OperCod] == line->operation);
    }
    if (const auto choice = menu.ShowMenu())
        m_console.dispatch(choice->action, choice->extra);
}

void OrderPanel::setOperation(const QString& code)
{
    PanelLine* line = m_grid.currentLine();
    const auto isChosen = [&](const Row& type) { return type[OPERA.OperCod] == code; };
    if (!line || line->kind != PanelLine::Kind::Racking || std::ranges::none_of(m_rackingTypes, isChosen))
        return;
    line->operation = code;
    showLines(m_grid.currentRow(), m_grid.currentRow());
}

} // namespace talmira
