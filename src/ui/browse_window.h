#pragma once

#include "platform/files/data_table.h"

#include <QDialog>

class QTableView;

namespace talmira {

/// The fixed-pitch font of browse windows and plain listings.
QFont listingFont();

/// A window that shows a table's rows and lets nobody change them. The table must outlive it.
class BrowseWindow : public QDialog {
public:
    BrowseWindow(const QString& title, const DataTable& table, QWidget* parent);

    /// Runs the window until Enter or a double click chooses a row; nothing when it is closed otherwise.
    std::optional<int> chooseRow();

private:
    QTableView* m_view;
};

} // namespace talmira
