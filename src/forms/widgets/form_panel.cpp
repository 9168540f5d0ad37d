#include "forms/widgets/form_panel.h"

#include "forms/widgets/grid_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace talmira {

namespace {

QLabel* plainLabel(const QString& text = {})
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

FormPanel::FormPanel(Form& form, const Wiring& wiring, QWidget* parent)
    : QWidget(parent), m_form(form), m_wiring(wiring)
{
    m_area = m_root = new QVBoxLayout(this);
    m_root->setContentsMargins({});
    m_root->setSpacing(10);
    if (form.isGrid()) {
        addWide(m_grid = new GridView(form, wiring), true);
        return;
    }
    for (const Form::Item& item : form.items())
        add(item);
    endArea();
}

void FormPanel::add(const Form::Item& item)
{
    using Kind = Form::Item::Kind;
    switch (item.kind) {
    case Kind::Field:
        return addField(item.field);
    case Kind::Heading: {
        QLabel* heading = plainLabel(item.title);
        heading->setObjectName("heading");
        heading->setIndent(0);
        heading->setWordWrap(item.title.size() > 70);
        column().addWidget(heading, column().rowCount(), 0, 1, 2);
        m_line = nullptr;
        return;
    }
    case Kind::Question: {
        constexpr int lineHeight = 20;
        const QStringList lines = wrapped(item.title, 60);
        QLabel* question = plainLabel(lines.join(u'\n'));
        question->setObjectName("question");
        question->setIndent(0);
        question->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        question->setFixedHeight(lineHeight * int(lines.size()));
        column().addWidget(question, column().rowCount(), 0, 1, 2);
        m_line = nullptr;
        return;
    }
    case Kind::Note: {
        QLabel* note = plainLabel(item.title);
        note->setObjectName("note");
        note->setWordWrap(true);
        column().addWidget(note, column().rowCount(), 1);
        m_line = nullptr;
        return;
    }
    case Kind::NextColumn:
        m_column = nullptr;
        m_secondField = {};
        m_line = nullptr;
        return;
    case Kind::Page:
        return startPage(item.title);
    case Kind::EndOfPages:
        return endArea();
    case Kind::Level:
        m_inner = new FormPanel(*item.level, m_wiring, this);
        m_innerPage = m_page;
        return addWide(m_inner, m_inner->grows());
    }
}

QGridLayout& FormPanel::column()
{
    if (!m_columns) {
        m_area->addLayout(m_columns = new QHBoxLayout);
        m_columns->setSpacing(28);
    }
    if (!m_column) {
        m_columns->addLayout(m_column = new QGridLayout);
        m_column->setAlignment(Qt::AlignTop);
        m_column->setHorizontalSpacing(10);
        m_column->setVerticalSpacing(6);
        m_column->setColumnStretch(1, 1);
    }
    return *m_column;
}

void FormPanel::addField(int field)
{
    const Field::Traits& traits = m_form.fields()[field].traits();
    auto* editor = new FieldEditor(m_form, field, m_wiring);
    const bool isNotes = traits.editor == Field::Editor::Notes;
    const bool hasLabel =
        traits.editor != Field::Editor::CheckBox && (!traits.label.isEmpty() || traits.changingLabel);
    QLabel* label = hasLabel ? plainLabel(traits.label) : nullptr;
    if (label)
        label->setToolTip(traits.labelTip);
    m_entries.push_back({editor, label, m_page});

    if (isNotes) {
        // Across the whole width, under its label; alone on a page, it fills the page.
        if (label)
            addWide(label, false);
        return addWide(editor, m_page >= 0 || !m_grows);
    }
    if (traits.atLeft && m_line) {
        // The label of the line moves in, before the field that was alone on it.
        const int row = column().rowCount() - 1;
        if (QLayoutItem* above = column().itemAtPosition(row, 0); above && above->widget()) {
            QWidget* moved = above->widget();
            column().removeWidget(moved);
            moved->setContentsMargins(12, 0, 4, 0);
            m_line->insertWidget(0, moved);
        }
        m_line->insertWidget(0, editor);
        if (label)
            column().addWidget(label, row, 0);
        return;
    }
    if (traits.beside && m_line) {
        const int end = m_line->count() - 1; // the stretch
        m_line->insertWidget(end, editor);
        if (label) {
            label->setContentsMargins(12, 0, 4, 0);
            m_line->insertWidget(end, label);
        } else if (traits.readOnly && traits.mask.isText() && !traits.choices) {
            // Names that follow codes of slightly different widths still end flush.
            QWidget* name = editor->control();
            name->setMaximumWidth(name->minimumWidth() * 5 / 4);
            editor->setMaximumWidth(name->maximumWidth());
            m_line->setStretch(end, 100);
        }
        if (end == 1)
            alignWithLineAbove(label ? SecondStart{label, true} : SecondStart{editor, false});
        return;
    }
    const int row = column().rowCount();
    if (label)
        column().addWidget(label, row, 0);
    column().addLayout(m_line = new QHBoxLayout, row, 1);
    m_line->setSpacing(6);
    m_line->addWidget(editor);
    m_line->addStretch(1);
}

/// The second fields of lines one above the other start one under the other when they nearly do so anyway,
/// whether they are labelled or, like the name beside a code, not.
void FormPanel::alignWithLineAbove(SecondStart start)
{
    constexpr int nearly = 40;
    const int at =
        m_line->itemAt(0)->sizeHint().width() + (start.isLabel ? start.widget->sizeHint().width() : 0);
    const SecondStart above = std::exchange(m_secondField, start);
    const int gap = at - std::exchange(m_secondStart, at);
    if (!above.widget || above.isLabel != start.isLabel || std::abs(gap) > nearly || gap == 0)
        return;
    (gap < 0 ? start : above).moveRight(std::abs(gap));
    m_secondStart = std::max(at, at - gap);
}

void FormPanel::SecondStart::moveRight(int pixels) const
{
    if (isLabel)
        widget->setMinimumWidth(std::max(widget->minimumWidth(), widget->sizeHint().width()) + pixels);
    else {
        widget->layout()->setContentsMargins(widget->layout()->contentsMargins() + QMargins(pixels, 0, 0, 0));
        if (widget->maximumWidth() < QWIDGETSIZE_MAX)
            widget->setMaximumWidth(widget->maximumWidth() + pixels);
    }
}

void FormPanel::addWide(QWidget* widget, bool grows)
{
    m_area->addWidget(widget, grows ? 1 : 0);
    m_areaGrows |= grows;
    m_grows |= grows;
    m_columns = m_line = nullptr;
    m_column = nullptr;
    m_secondField = {};
}

void FormPanel::startPage(const QString& title)
{
    endArea();
    if (!m_pages) {
        addWide(m_pages = new QTabWidget, true);
        m_pages->tabBar()->setFocusPolicy(Qt::NoFocus);
        m_pages->tabBar()->installEventFilter(this);
        m_pages->setUsesScrollButtons(false);
    }
    auto* page = new QWidget;
    const QSignalBlocker quiet(m_pages);
    m_page = m_pages->addTab(page, title);
    m_area = new QVBoxLayout(page);
    m_area->setContentsMargins(12, 12, 12, 12);
    m_areaGrows = false;
    if (m_page == 0)
        connect(m_pages, &QTabWidget::currentChanged, this, &FormPanel::enterPage);
}

void FormPanel::endArea()
{
    if (m_area != m_root && !m_areaGrows)
        m_area->addStretch(1);
    m_area = m_root;
    m_page = -1;
    m_columns = m_line = nullptr;
    m_column = nullptr;
    m_secondField = {};
}

void FormPanel::enterPage(int page)
{
    const auto first = std::ranges::find_if(m_entries, [&](const Entry& entry) {
        return entry.page == page && m_form.isEnterable(entry.editor->field());
    });
    if (first != m_entries.end())
        m_wiring.step([&] { m_wiring.flow->goTo(m_form, 0, first->editor->field()); });
    else if (page == m_innerPage)
        m_wiring.step([&] { m_wiring.flow->goTo(m_inner->m_form, m_inner->m_form.currentRow(), -1); });
}

bool FormPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || !m_pages || watched != m_pages->tabBar())
        return QWidget::eventFilter(watched, event);
    const auto* click = static_cast<QMouseEvent*>(event);
    const int page = m_pages->tabBar()->tabAt(click->position().toPoint());
    if (click->button() != Qt::LeftButton || page < 0 || page == m_pages->currentIndex())
        return QWidget::eventFilter(watched, event);
    enterPage(page);
    return true;
}

bool FormPanel::holds(const Form& form) const
{
    return &form == &m_form || (m_inner && m_inner->holds(form));
}

std::optional<int> FormPanel::pageWithCursor() const
{
    const Form& active = m_wiring.flow->activeForm();
    if (&active == &m_form && m_form.currentField() >= 0)
        return m_entries[m_form.currentField()].page;
    return m_inner && m_inner->holds(active) ? std::optional(m_innerPage) : std::nullopt;
}

void FormPanel::refresh()
{
    if (m_grid)
        return m_grid->refresh();

    const Form& active = m_wiring.flow->activeForm();
    const std::pair visit(&active, active.visits());
    const bool arrived = std::exchange(m_seenVisit, visit) != visit;
    if (const auto page = pageWithCursor(); arrived && page >= 0) {
        const QSignalBlocker quiet(m_pages);
        m_pages->setCurrentIndex(*page);
    }

    for (const auto& [editor, label, page] : m_entries) {
        const bool visible = m_form.isVisible(editor->field());
        editor->setVisible(visible);
        editor->refresh(arrived);
        if (label) {
            label->setVisible(visible);
            label->setText(m_form.fields()[editor->field()].label());
        }
    }
    if (m_inner)
        m_inner->refresh();
}

} // namespace talmira
