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

private:
    QWidget* makeLink(const SidePanel::Link& link, QWidget* parent);

    const SidePanel& m_panel;
    std::function<bool(const Hook&)> m_step;
    GridView* m_grid;
    QPlainTextEdit* m_notes = nullptr;
};

} // namespace talmira
