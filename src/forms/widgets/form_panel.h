#pragma once

#include "forms/widgets/field_editor.h"

class QBoxLayout;
class QGridLayout;
class QLabel;
class QTabWidget;

namespace talmira {

class GridView;

/// Lays out a form's items, or a grid, and keeps them up to date.
class FormPanel : public QWidget {
public:
    FormPanel(Form& form, const Wiring& wiring, QWidget* parent);

    void refresh();
    /// Whether it has something that should take the spare height.
    bool grows() const { return m_grows; }

private:
    struct Entry {
        FieldEditor* editor;
        QLabel* label;
        int page;
    };

    void add(const Form::Item& item);
    void addField(int field);
    /// What begins the second field of a line: its label, or for a field without one the field itself.
    struct SecondStart {
        QWidget* widget = nullptr;
        bool isLabel = false;
        void moveRight(int pixels) const;
    };
    void alignWithLineAbove(SecondStart start);
    void addWide(QWidget* widget, bool grows);
    void startPage(const QString& title);
    void endArea();
    QGridLayout& column();
    void enterPage(int page);
    /// A click on a tab asks the rules to go there before any page is shown: the page that the cursor ends
    /// on, the clicked one or the one of a refused field, is the one that comes forward.
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::optional<int> pageWithCursor() const;
    bool holds(const Form& form) const;

    Form& m_form;
    Wiring m_wiring;
    std::vector<Entry> m_entries;
    GridView* m_grid = nullptr;
    FormPanel* m_inner = nullptr;
    QTabWidget* m_pages = nullptr;
    int m_innerPage = -1;
    bool m_grows = false;
    std::pair<const Form*, int> m_seenVisit;

    // Where the next item goes, while the panel is being built.
    QBoxLayout* m_root = nullptr;
    QBoxLayout* m_area = nullptr;
    QBoxLayout* m_columns = nullptr;
    QGridLayout* m_column = nullptr;
    QBoxLayout* m_line = nullptr;
    SecondStart m_secondField; ///< Of this line, or of the last line above that had one.
    int m_secondStart = 0;
    int m_page = -1;
    bool m_areaGrows = false;
};

} // namespace talmira
