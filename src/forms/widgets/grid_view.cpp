/*
 * Shows the rows of a form in a Qt table and turns keys and clicks into requests to the flow,
 * wrapped in m_wiring.step. The cursor lives in the form: refresh reads the form again and brings
 * row count, hidden columns, sort arrow, selected row and cell editor into line with it. GridModel
 * stands between the two and holds the row count last announced to Qt, which may lag behind the
 * form until sync. A form that is also a Listing gets more: rows loaded while scrolling, check
 * marks toggled in place, and an End key that loads the rest first.
 */
#include "forms/widgets/grid_view.h"

#include "forms/rules/conversation.h"
#include "forms/rules/listing.h"
#include "forms/widgets/look.h"
#include "forms/widgets/setup.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace talmira {

namespace {

// Compares the cell's shown text with the text of the last choice, so the order of the choices
// carries meaning: the last one is "checked", and toggleMark takes the first as its opposite. The
// field must have at least one choice.
bool isChecked(const Form& form, const QModelIndex& cell)
{
    return form.text(cell.row(), cell.column())
           == form.fields()[cell.column()].traits().choices().back().text;
}

/// A check box says it all: its "Si" or "No" is not written beside it.
class CellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& cell) const override
    {
        // The base call comes first because it fills in both the text and the HasCheckIndicator
        // flag, which it sets when the model answers CheckStateRole.
        QStyledItemDelegate::initStyleOption(option, cell);
        if (option->features.testFlag(QStyleOptionViewItem::HasCheckIndicator))
            option->text.clear();
    }
};

} // namespace

// Adapts a form to Qt's model interface. The row count it reports is m_rows and not the form's
// own, because Qt must be told of rows coming or going before it sees a different count.
class GridModel : public QAbstractTableModel {
public:
    GridModel(Form& form, QObject* parent)
        : QAbstractTableModel(parent), m_form(form), m_listing(dynamic_cast<Listing*>(&form))
    {
    }

    // The view asks for more while its last row is in sight.
    bool canFetchMore(const QModelIndex& parent) const override
    {
        // With rows in the form that sync has not announced yet, nothing more is loaded: the view
        // has to catch up first. The test of m_listing also protects fetchMore, which uses the
        // pointer unchecked.
        return !parent.isValid() && m_listing && m_listing->hasMore() && m_rows == m_form.rowCount();
    }
    void fetchMore(const QModelIndex&) override
    {
        // A row's completion may read the database, and nothing it throws may cross the view that asked.
        guarded([this] { m_listing->loadMore(); });
        // Runs after the guarded call whatever became of it, so rows that were added before a
        // failure are still announced.
        sync();
    }

    int rowCount(const QModelIndex& = {}) const override { return m_rows; }
    int columnCount(const QModelIndex& = {}) const override { return m_form.fieldCount(); }

    QVariant data(const QModelIndex& cell, int role) const override
    {
        // A box may repaint the grid in the middle of a step, before `sync`.
        if (cell.row() >= m_form.rowCount())
            return {};
        const Field::Traits& traits = m_form.fields()[cell.column()].traits();
        if (role == Qt::DisplayRole)
            return m_form.text(cell.row(), cell.column());
        if (role == Qt::CheckStateRole && traits.editor == Field::Editor::CheckBox)
            return isChecked(m_form, cell) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DecorationRole && traits.picture)
            return traits.picture(m_form.rows()[cell.row()].value(m_form.fields()[cell.column()].term()));
        if (role == Qt::ForegroundRole && traits.prompt)
            return promptColour;
        return role == Qt::TextAlignmentRole ? alignmentOf(traits) : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Vertical)
            return {};
        const Field& field = m_form.fields()[section];
        if (role == Qt::DisplayRole)
            return field.label().trimmed(); // the style gives the margins
        if (role == Qt::ToolTipRole)
            return field.traits().tip;
        return role == Qt::TextAlignmentRole ? alignmentOf(field.traits()) : QVariant();
    }

    // Announces the difference in row count as rows added or removed at the end. With 20 rows
    // known and 35 in the form, rows 20 to 34 are inserted; going back to 20 removes the same
    // range. Rows whose content changed under an equal count are not announced, which is why
    // refresh also repaints the viewport.
    void sync()
    {
        if (const int rows = m_form.rowCount(); rows > m_rows) {
            beginInsertRows({}, m_rows, rows - 1);
            m_rows = rows;
            endInsertRows();
        } else if (rows < m_rows) {
            beginRemoveRows({}, rows, m_rows - 1);
            m_rows = rows;
            endRemoveRows();
        }
    }

private:
    static QVariant alignmentOf(const Field::Traits& traits)
    {
        // Numbers align to the right, except where the field has choices: there the cell shows the
        // text of a choice.
        return int(Qt::AlignVCenter
                   | (traits.mask.isNumber() && !traits.choices ? Qt::AlignRight : Qt::AlignLeft));
    }

    const Form& m_form;
    Listing* m_listing;
    int m_rows = 0;
};

GridView::GridView(Form& form, const Wiring& wiring)
    : m_form(form), m_wiring(wiring), m_model(new GridModel(form, this))
{
    // Rows are all of one height, which no row need be measured for.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 9);
    // The header has no sections until the model is set, and widths given to missing sections are
    // ignored, so this must precede sizeColumns. The model still reports no rows here; the first
    // refresh brings them in.
    setModel(m_model);
    setItemDelegate(new CellPainter(this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setUpHeader();
    sizeColumns();
    if (auto* listing = dynamic_cast<Listing*>(&form)) {
        // The end is noted only when the bar stands at its maximum. The empty step is queued with
        // the grid as its context, so it runs once control is back in the event loop and is
        // dropped if the grid has been destroyed by then.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this, listing](int value) {
            // The step after it tells what reaching the end of a cut list means; not inside the scroll.
            if (value == verticalScrollBar()->maximum() && listing->noteEndInSight())
                QMetaObject::invokeMethod(
                    this, [this] { m_wiring.step([] {}); }, Qt::QueuedConnection);
        });
    }
}

void GridView::setUpHeader()
{
    QHeaderView* header = horizontalHeader();
    header->setHighlightSections(false);
    header->setMinimumSectionSize(20);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int field) { m_wiring.step([&] { m_wiring.flow->sortBy(field); }); });
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](QPoint place) {
        if (host().gridMenu)
            m_wiring.step([&] {
                host().gridMenu(window()->findChild<GridView*>()->contents(), header->mapToGlobal(place));
            });
    });
    // A click on a header would also select its column.
    disconnect(header, SIGNAL(sectionPressed(int)), this, nullptr);
    // Dragging across the headers would select further columns in the same way. The clicks
    // connected above go through sectionClicked and are not affected.
    disconnect(header, SIGNAL(sectionEntered(int)), this, nullptr);
}

// With a focus margin of 2 from the style, margin becomes 3 and the result is twice cellTextInset
// plus 14 pixels.
int GridView::cellPadding() const
{
    // What the look and the painter leave beside a cell's text, which is elided where it passes them; and
    // air for a station whose type draws a little wider than it measures.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return 2 * (cellTextInset + margin + 2) + 4;
}

void GridView::sizeColumns()
{
    const bool sorts = dynamic_cast<const Listing*>(&m_form);
    // Polishing may change the font, and the measures below depend on it. It also comes before the
    // clear because such a change reaches changeEvent, which runs this method itself and fills
    // m_widths.
    ensurePolished();
    m_widths.clear();
    const int padding = cellPadding();
    for (int field = 0; field < m_form.fieldCount(); ++field) {
        const Field& column = m_form.fields()[field];
        const bool hasButton =
            column.traits().prompt || (column.traits().choices && !column.traits().readOnly);
        // The heading is measured in the grid's own font with a tenth added, while the look draws
        // it in DemiBold. A label of 100 pixels in a Listing takes 110 + 30 = 140; values of 120
        // with a padding of 20 and a button take 164 and win.
        const int heading =
            fontMetrics().horizontalAdvance(column.label().trimmed()) * 11 / 10 + (sorts ? 30 : 18);
        m_widths.push_back(std::max(heading, widthOfValues(column, *this) + padding + (hasButton ? 24 : 0)));
        setColumnWidth(field, m_widths.back());
    }
}

// Gives the width left over to one visible column: a text column before others, then the one with
// the greatest natural width, the first on a tie. With columns of 100, 200 (text) and 150 in a
// viewport of 600, the text column gets 600 - 450 + 200 = 350. In a viewport of 400 the sum gives
// 150, so it keeps its natural 200 and the grid scrolls sideways.
void GridView::shareSpareWidth()
{
    int widest = -1;
    int others = 0;
    const auto rank = [this](int field) {
        return std::pair(m_form.fields()[field].traits().mask.isText(), m_widths[field]);
    };
    for (int field = 0; field < int(m_widths.size()); ++field) {
        others += columnWidth(field);
        if (!isColumnHidden(field) && (widest < 0 || rank(field) > rank(widest)))
            widest = field;
    }
    if (widest >= 0)
        setColumnWidth(widest,
                       std::max(m_widths[widest], viewport()->width() - others + columnWidth(widest)));
}

// Built from the natural widths in m_widths rather than the current ones, which may already
// include spare width. The extra row in the height stands for the header: with rows of 25 pixels a
// list asks for 15 * 25 = 375.
QSize GridView::sizeHint() const
{
    int width = verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (int field = 0; field < int(m_widths.size()); ++field)
        width += m_form.isVisible(field) ? m_widths[field] : 0;
    const int rows = dynamic_cast<const Listing*>(&m_form) ? 14 : 9;
    return {std::max(width, 440), (rows + 1) * verticalHeader()->defaultSectionSize()};
}

void GridView::refresh()
{
    // The model must know the form's rows before an index is made for the current one; an index
    // beyond its count would be invalid, and the selection would come out empty.
    m_model->sync();
    for (int field = 0; field < m_form.fieldCount(); ++field)
        setColumnHidden(field, !m_form.isVisible(field));

    const auto* listing = dynamic_cast<const Listing*>(&m_form);
    const auto sorting = listing ? listing->sorting() : std::nullopt;
    horizontalHeader()->setSortIndicatorShown(sorting.has_value());
    if (sorting)
        horizontalHeader()->setSortIndicator(sorting->first, sorting->second);

    // True when the form counts a new visit or the cursor has come to or left this form. Scrolling
    // depends on it, so a refresh without such a change leaves the place that the user scrolled
    // to.
    const bool arrived = m_seenVisits != m_form.visits() || m_hadCursor != hasCursor();
    m_seenVisits = m_form.visits();
    m_hadCursor = hasCursor();
    // Without the cursor the leftmost column in view stands in, so that scrollTo moves the rows
    // and not the columns. The outer max covers columnAt answering -1.
    const int column =
        std::max(hasCursor() && m_form.currentField() >= 0 ? m_form.currentField() : columnAt(0), 0);
    const QModelIndex cell = m_model->index(m_form.currentRow(), column);
    // A list keeps its current row marked while the cursor is in another form; a plain grid passes
    // an invalid index, which clears the selection.
    selectionModel()->select(listing || hasCursor() ? cell : QModelIndex(),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (arrived && isVisible()) {
        updateGeometries(); // rows just added, a page of a list say, widen the range scrolled over
        scrollTo(cell);
    }
    showEditor(arrived);
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

// Puts the editor of the current field over its cell, or takes it away. Editors are made on first
// use, one for a field, and kept in m_editors for later rows. The new one is shown before the old
// one is hidden, since hiding a widget that has the focus makes Qt pass the focus on elsewhere.
void GridView::showEditor(bool arrived)
{
    const int field = m_form.currentField();
    const bool edits = hasCursor() && field >= 0 && m_form.isEnterable(field) && !isOnMark();
    FieldEditor* previous = std::exchange(m_editor, nullptr);
    if (edits) {
        FieldEditor*& editor = m_editors[field];
        if (!editor)
            editor = new FieldEditor(m_form, field, m_wiring, viewport());
        m_editor = editor;
        placeEditor();
        m_editor->show();
        m_editor->refresh(arrived);
    } else if (hasCursor() && (arrived || previous)) {
        // The grid takes the focus when the cursor has just arrived or an editor has just gone, so
        // that keys reach keyPressEvent.
        setFocus();
    }
    if (previous && previous != m_editor)
        previous->hide();
}

void GridView::placeEditor()
{
    if (m_editor)
        m_editor->setGeometry(visualRect(m_model->index(m_form.currentRow(), m_editor->field())));
}

// Collects the visible columns, with one value in each row for each of them, in the same order as
// contents.columns. Outside Display mode a plain grid must hold at least the blank row, for it is
// removed without a test.
GridContents GridView::contents() const
{
    const auto* listing = dynamic_cast<const Listing*>(&m_form);
    std::vector<Row> rows = listing ? listing->rowsInLoadOrder() : m_form.rows();
    if (!listing && m_form.mode() != Mode::Display)
        rows.pop_back(); // the blank row

    GridContents contents{.title = window()->windowTitle()};
    contents.rows.resize(rows.size());
    for (int field = 0; field < m_form.fieldCount(); ++field) {
        if (!m_form.isVisible(field))
            continue;
        const Field& column = m_form.fields()[field];
        // For a field with choices the texts are exported in place of the stored values. The mask
        // starts one character wide and grows to the longest text met: "No" after an empty text
        // widens it from 1 to 2.
        Mask mask = column.traits().choices ? chars(1) : column.traits().mask;
        for (size_t row = 0; row < rows.size(); ++row) {
            Value value = rows[row].has(column.term()) ? rows[row].value(column.term()) : mask.emptyValue();
            if (column.traits().choices) {
                value = column.format(value);
                mask.width = std::max(mask.width, int(value.toText().size()));
            }
            contents.rows[row].push_back(std::move(value));
        }
        contents.columns.push_back({column.label().trimmed(), column.term().name(), mask});
    }
    return contents;
}

// Passes row and field on as they come, without clamping: Up on row 0 asks for row -1, End for
// rowCount(), and a field of -1 names no column.
void GridView::goTo(int row, int field)
{
    m_wiring.step([&] { m_wiring.flow->goTo(m_form, row, field); });
}

bool GridView::event(QEvent* event)
{
    // Taken here, before Qt moves the focus with them.
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    const bool plain = key != 0 && !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier);
    if (!plain || (key != Qt::Key_Tab && key != Qt::Key_Backtab))
        return QTableView::event(event);
    m_wiring.step([&] { key == Qt::Key_Tab ? m_wiring.flow->goForward() : m_wiring.flow->goBack(); });
    return true;
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    if (!hasFocus()) // a key that the cell's editor had no use for
        return event->ignore();
    const int row = m_form.currentRow();
    // A page is one row less than fits, so one row stays in sight: 300 pixels with rows of 25 give
    // 12 - 1 = 11. It is at least 1, so the key still moves in a very low grid.
    const int page = std::max(viewport()->height() / verticalHeader()->defaultSectionSize() - 1, 1);
    if (auto* listing = dynamic_cast<Listing*>(&m_form); listing && event->key() == Qt::Key_End) {
        // Loading and moving share one step, and rowCount is read after loadAll, so the target
        // lies past the last row of the whole list.
        m_wiring.step([&] {
            listing->loadAll();
            m_wiring.flow->goTo(m_form, m_form.rowCount(), -1);
        });
        return;
    }
    const std::map<int, int> targets = {
        {Qt::Key_Up, row - 1},          {Qt::Key_Down, row + 1}, {Qt::Key_PageUp, row - page},
        {Qt::Key_PageDown, row + page}, {Qt::Key_Home, 0},       {Qt::Key_End, m_form.rowCount()}};
    if (const auto target = targets.find(event->key()); target != targets.end())
        goTo(target->second, -1);
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        m_wiring.step([this] { m_wiring.flow->enter(); });
    else if (event->key() == Qt::Key_Space && isOnMark())
        toggleMark();
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value()
                                        + (event->key() == Qt::Key_Left ? -60 : 60));
    else
        event->ignore();
}

// The base class is not called, so Qt neither selects nor moves by itself. The flow may refuse the
// move, so the mark is toggled only if the form now stands on the clicked cell. A click beside the
// cells keeps the row and asks for column -1.
void GridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex cell = indexAt(event->pos());
    goTo(cell.isValid() ? cell.row() : m_form.currentRow(), cell.column());
    if (isOnMark() && m_form.currentRow() == cell.row() && m_form.currentField() == cell.column())
        toggleMark();
}

bool GridView::isOnMark() const
{
    const int field = m_form.currentField();
    return hasCursor() && field >= 0 && m_form.isEnterable(field) && dynamic_cast<const Listing*>(&m_form)
           && m_form.fields()[field].traits().editor == Field::Editor::CheckBox;
}

// Needs a valid current field with choices, as isOnMark makes sure of for its callers. The state
// is read inside the step, just before the opposite choice is picked.
void GridView::toggleMark()
{
    const QModelIndex cell = m_model->index(m_form.currentRow(), m_form.currentField());
    const auto choices = m_form.fields()[cell.column()].traits().choices();
    m_wiring.step([&] { m_form.pick((isChecked(m_form, cell) ? choices.front() : choices.back()).value); });
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press has already asked the flow to go to this row; if that was refused, the
    // clicked row is not the current one and nothing follows.
    if (hasCursor() && indexAt(event->pos()).row() == m_form.currentRow())
        m_wiring.step([this] { m_wiring.flow->doubleClick(); });
}

void GridView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // The look may dress the grid in another type once it stands in its window: its columns follow.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        sizeColumns();
        shareSpareWidth();
        // Tells the surrounding layout that sizeHint has changed with the new widths.
        updateGeometry();
    }
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    shareSpareWidth();
}

// Qt calls this when headers and scroll bars are laid out again, which can move the current cell,
// so the editor follows once the base has finished.
void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    placeEditor();
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    placeEditor();
}

} // namespace talmira
