/*
 * Shows a DataTable in a dialog, to be read or to have one row picked from it. TableModel answers
 * the view's questions straight from the caller's table, without a copy. The constructor measures
 * the columns once and sizes the window from their total; chooseRow then switches the view to
 * whole rows and runs the dialog.
 */
#include "ui/browse_window.h"

#include "forms/widgets/look.h"
#include "platform/files/text_files.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>

namespace talmira {

namespace {

class TableModel : public QAbstractTableModel {
public:
    TableModel(const DataTable& table, QObject* parent) : QAbstractTableModel(parent), m_table(table) {}

    int rowCount(const QModelIndex& parent) const override
    {
        // The table is flat: Qt asks for the children of a cell too, and there are none.
        return parent.isValid() ? 0 : m_table.rowCount();
    }
    int columnCount(const QModelIndex&) const override { return m_table.columnCount(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Mask& mask = m_table.columns[index.column()].mask;
        if (role == Qt::DisplayRole) {
            // A cell draws no more of a long text than this, and the whole would be copied at every paint.
            const Value& value = m_table.rows[index.row()][index.column()];
            // Long texts bypass the mask and are cut by cellText; shorter texts and other values
            // go through the column's mask.
            return value.is<QString>() && value.toText().size() > cellTextLimit ? cellText(value.toText())
                                                                                : mask.format(value);
        }
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignVCenter | (mask.isNumber() ? Qt::AlignRight : Qt::AlignLeft));
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_table.columns[section].name;
        return {};
    }

private:
    // The model emits no change signals, so the rows and columns must stay as they are while the
    // window is open.
    const DataTable& m_table;
};

} // namespace

QFont listingFont()
{
    QFont font("Courier New", 9);
    // Where Courier New is not installed, the hint makes Qt look for another fixed-pitch font.
    font.setStyleHint(QFont::Monospace);
    return font;
}

BrowseWindow::BrowseWindow(const QString& title, const DataTable& table, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_view(new QTableView(this))
{
    setWindowTitle(title);
    m_view->setFont(listingFont());
    // A view does not own its model, so the view is made the model's parent and deletes it. The
    // model must be in place before the columns are measured below, since the header has no
    // sections until then.
    m_view->setModel(new TableModel(table, m_view));
    m_view->setAlternatingRowColors(true);
    m_view->setWordWrap(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->horizontalHeader()->setHighlightSections(false);

    const int digitWidth = m_view->fontMetrics().horizontalAdvance(u'0');
    // The headings are drawn in the header's own type, wider than the listing's: a column is never narrower
    // than its heading, however short its values.
    m_view->horizontalHeader()->ensurePolished();
    int column = 0;
    for (const int width : fullWidths(table)) {
        const Mask& mask = table.columns[column].mask;
        const int characters = std::max(width, mask.isNumber() ? mask.displayWidth() : 0);
        const int heading = m_view->horizontalHeader()->sectionSizeHint(column);
        // With digits 7 pixels wide, a text of 12 characters gets (12 + 3) * 7 = 105 pixels, or
        // 120 if its heading needs 120. A text of 200 characters is held to 80 and gets 581.
        m_view->setColumnWidth(column, std::max((std::min(characters, 80) + 3) * digitWidth, heading));
        ++column;
    }
    // With no rows this index is invalid and no cell becomes current.
    m_view->setCurrentIndex(m_view->model()->index(0, 0));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_view);
    // Columns of 300 pixels in total still give a window 480 wide. Columns of 1900 ask for 1924,
    // which a screen with 1600 available cuts to 1440; the view then scrolls sideways.
    const QSize wanted(std::max(m_view->horizontalHeader()->length() + 24, 480), 520);
    resize(wanted.boundedTo(screen()->availableSize() * 0.9));
}

std::optional<int> BrowseWindow::chooseRow()
{
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Starts on the first row, so Enter at once chooses row 0.
    m_view->selectRow(0);
    connect(m_view, &QTableView::activated, this, &QDialog::accept);
    if (exec() != Accepted)
        return {};
    // Counted from 0, as in the table's rows.
    return m_view->currentIndex().row();
}

} // namespace talmira
