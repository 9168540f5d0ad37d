#include "forms/widgets/side_panel_view.h"

#include "forms/widgets/grid_view.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace talmira {

SidePanelView::SidePanelView(const SidePanel& panel, const std::function<bool(const Hook&)>& step,
                             QWidget* parent)
    : QFrame(parent), m_panel(panel), m_step(step)
{
    const SidePanel::Traits& traits = panel.traits();
    setObjectName("sidePanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 12);
    if (traits.heading.click) {
        QWidget* heading = makeLink(traits.heading, this);
        heading->setProperty("heads", true);
        layout->addWidget(heading, 0, Qt::AlignLeft);
    }

    m_grid = new GridView(panel.grid(), {step, &panel.grid()});
    m_grid->setParent(this);
    m_grid->setObjectName("sideRows");
    layout->addWidget(m_grid, 1);
    if (!traits.rightClicks.empty()) {
        m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_grid, &QWidget::customContextMenuRequested, this, [this](QPoint place) {
            const auto& clicks = m_panel.traits().rightClicks;
            if (const auto found = clicks.find(m_grid->indexAt(place).column()); found != clicks.end())
                m_step(found->second);
        });
    }
    setFixedWidth(m_grid->sizeHint().width() + 16);

    if (!traits.links.empty()) {
        auto* links = new QHBoxLayout;
        for (const SidePanel::Link& link : traits.links)
            links->addWidget(makeLink(link, this));
        links->addStretch(1);
        layout->addLayout(links);
    }
    if (traits.notes) {
        auto* label = new QLabel(traits.notesLabel, this);
        label->setObjectName("heading");
        layout->addWidget(label);
        m_notes = new QPlainTextEdit(this);
        m_notes->setObjectName("sideNotes");
        m_notes->setReadOnly(true);
        m_notes->setProperty("locked", true);
        m_notes->setFocusPolicy(Qt::ClickFocus);
        m_notes->setFixedHeight(m_notes->fontMetrics().height() * traits.notesLines);
        layout->addWidget(m_notes);
    }
    hide();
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
    m_grid->refresh();
    if (m_notes) {
        if (const QString notes = traits.notes(); notes != m_notes->toPlainText())
            m_notes->setPlainText(notes);
    }
}

} // namespace talmira
