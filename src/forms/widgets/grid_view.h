#pragma once

#include "forms/host.h"
#include "forms/widgets/field_editor.h"

#include <QTableView>

namespace talmira {

class GridModel;

/// Shows the rows of a grid or list. It never moves by itself: keys and clicks go to the flow, and the
/// current cell, with its editor over it, follows the form.
class GridView : public QTableView {
    Q_OBJECT

public:
    GridView(Form& form, const Wiring& wiring);

    void refresh();
    GridContents contents() const;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool hasCursor() const { return &m_wiring.flow->activeForm() == &m_form; }
    void setUpHeader();
    void sizeColumns();
    int cellPadding() const;
    void shareSpareWidth();
    void showEditor(bool arrived);
    void placeEditor();
    /// A list's check box needs no editor: one click, or the space bar, toggles it.
    bool isOnMark() const;
    void toggleMark();
    void goTo(int row, int field);

    Form& m_form;
    Wiring m_wiring;
    GridModel* m_model;
    std::map<int, FieldEditor*> m_editors;
    FieldEditor* m_editor = nullptr;
    std::vector<int> m_widths;
    int m_seenVisits = -1;
    bool m_hadCursor = false;
};

} // namespace talmira
