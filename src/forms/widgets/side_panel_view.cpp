#include "forms/widgets/side_panel_view.h"

#include "forms/widgets/grid_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>

namespace talmira {

namespace {

// Pixels from the panel's edges. What stands beside the panel ends 12 before the grid's left edge, and the
// grid keeps 10 to the right and 50 above it, with the heading 20 from the top at the grid's left edge. Under
// the grid come the links, 15 lower and 20 apart, the notes' label 20 under them and the notes 10 under the
// label, as wide as the grid, with 5 to spare at the foot.
constexpr int besideGrid = 12;
constexpr int rightOfGrid = 10;
constexpr int headingTop = 20;
constexpr int gridTop = 50;
constexpr int linksBelowGrid = 15;
constexpr int betweenLinks = 20;
constexpr int labelBelowLinks = 20;
constexpr int notesBelowLabel = 10;
constexpr int foot = 5;

} // namespace

SidePanelView::SidePanelView(const SidePanel& panel, const std::function<bool(const Hook&)>& step,
                             QWidget* parent)
    : QFrame(parent), m_panel(panel), m_step(step)
{
    const SidePanel::Traits& traits = panel.traits();
    setObjectName("sidePanel");
    if (traits.heading.click) {
        m_heading = makeLink(traits.heading, this);
        m_heading->setProperty("heads", true);
    }

    m_grid = new GridView(panel.grid(), {step, &panel.grid()});
    m_grid->setParent(this);
    m_grid->setObjectName("sideRows");
    if (!traits.rightClicks.empty()) {
        m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_grid, &QWidget::customContextMenuRequested, this, [this](QPoint place) {
            const auto& clicks = m_panel.traits().rightClicks;
            if (const auto found = clicks.find(m_grid->indexAt(place).column()); found != clicks.end())
                m_step(found->second);
        });
    }
    m_grid->resize(m_grid->sizeHint());
    setFixedWidth(besideGrid + m_grid->width() + rightOfGrid);

    for (const SidePanel::Link& link : traits.links)
        m_links.push_back(makeLink(link, this));
    if (traits.notes) {
        auto* label = new QLabel(traits.notesLabel, this);
        label->setObjectName("heading");
        m_notesLabel = label;
        m_notes = new QPlainTextEdit(this);
        m_notes->setObjectName("sideNotes");
        m_notes->setReadOnly(true);
        m_notes->setProperty("locked", true);
        m_notes->setFocusPolicy(Qt::ClickFocus);
        m_notes->setFixedHeight(m_notes->fontMetrics().height() * traits.notesLines);
    }
    hide();
}

void SidePanelView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    placeParts();
}

void SidePanelView::placeParts()
{
    const int left = besideGrid;
    const int width = m_grid->width();
    if (m_heading) {
        m_heading->resize(m_heading->sizeHint());
        m_heading->move(left, headingTop);
    }

    int linksHeight = 0;
    for (QWidget* link : m_links)
        linksHeight = std::max(linksHeight, link->sizeHint().height());
    const int labelHeight = m_notesLabel ? m_notesLabel->sizeHint().height() : 0;
    const int notesHeight = m_notes ? m_notes->height() : 0;
    // The grid's frame and heading, then as many whole rows as the room below leaves.
    const int chrome = 2 * m_grid->frameWidth() + m_grid->horizontalHeader()->sizeHint().height();
    const int rowHeight = m_grid->verticalHeader()->defaultSectionSize();
    const int room = height() - gridTop - chrome - linksBelowGrid - linksHeight - labelBelowLinks
                     - labelHeight - notesBelowLabel - notesHeight - foot;
    const int gridHeight = room > 0 ? chrome + room / rowHeight * rowHeight : m_grid->height();
    m_grid->setGeometry(left, gridTop, width, gridHeight);

    const int linksTop = gridTop + gridHeight + linksBelowGrid;
    int x = left;
    for (QWidget* link : m_links) {
        link->setGeometry(x, linksTop, link->sizeHint().width(), linksHeight);
        x += link->width() + betweenLinks;
    }
    if (m_notes) {
        const int labelTop = linksTop + linksHeight + labelBelowLinks;
        m_notesLabel->setGeometry(left, labelTop, width, labelHeight);
        m_notes->setGeometry(left, labelTop + labelHeight + notesBelowLabel, width, notesHeight);
    }
}

QWidget* SidePanelView::makeLink(const SidePanel::Link& link, QWidget* parent)
{
    auto* button = new QPushButton(link.caption, parent);
    button->setObjectName("link");
    button->setToolTip(link.tip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, &link] { m_step(link.click); });
    return button;
}

void SidePanelView::refresh()
{
    const SidePanel::Traits& traits = m_panel.traits();
    const bool shown = !traits.shown || traits.shown();
    if (!shown && isVisible() && traits.beforeHiding)
        traits.beforeHiding();
    setVisible(shown);
    if (!shown)
        return;
    parentWidget()->layout()->activate(); // for the cell's editor to find its place
    placeParts();
    m_grid->refresh();
    if (m_notes) {
        if (const QString notes = traits.notes(); notes != m_notes->toPlainText())
            m_notes->setPlainText(notes);
    }
}

} // namespace talmira
