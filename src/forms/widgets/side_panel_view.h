#pragma once

#include "forms/side_panel.h"
#include "forms/widgets/field_editor.h"

#include <QFrame>

class QPlainTextEdit;

namespace talmira {

class GridView;

/// The widgets of a side panel, which follow its declaration and hold no rules.
class SidePanelView : public QFrame {
public:
    SidePanelView(const SidePanel& panel, const std::function<bool(const Hook&)>& step, QWidget* parent);

    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeLink(const SidePanel::Link& link, QWidget* parent);
    /// Places the parts from the panel's edges, so that the grid shows whole rows at any height.
    void placeParts();

    const SidePanel& m_panel;
    std::function<bool(const Hook&)> m_step;
    QWidget* m_heading = nullptr;
    GridView* m_grid;
    std::vector<QWidget*> m_links;
    QWidget* m_notesLabel = nullptr;
    QPlainTextEdit* m_notes = nullptr;
};

} // namespace talmira
