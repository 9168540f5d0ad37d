#pragma once

#include "forms/rules/flow.h"

#include <QValidator>
#include <QWidget>

class QAbstractButton;

namespace talmira {

/// How widgets reach their screen.
struct Wiring {
    std::function<bool(const Hook&)> step;
    Flow* flow = nullptr;
};

/// Lets into a line edit only what a mask admits. A text that is no text at all, such as half an emoji that
/// a paste brought, is refused with a word, and the field keeps what it held.
class MaskValidator : public QValidator {
public:
    MaskValidator(const Mask& mask, QObject* parent, std::function<void()> refusedBroken = {})
        : QValidator(parent), m_mask(mask), m_refusedBroken(std::move(refusedBroken))
    {
    }
    State validate(QString& text, int& cursor) const override;

private:
    Mask m_mask;
    std::function<void()> m_refusedBroken;
};

/// What is said when a paste or a drop brings a text that cannot be kept.
extern const char* const brokenTextRefusal;

/// The control of one field. It reports keys and clicks to the flow and shows what the form then holds.
class FieldEditor : public QWidget {
    Q_OBJECT

public:
    /// In a grid it stands over the current row's cell.
    FieldEditor(Form& form, int field, const Wiring& wiring, QWidget* parent = nullptr);

    int field() const { return m_field; }
    QWidget* control() const { return m_control; }
    /// `arrived`: the cursor has just come, so the field takes the focus and its text is selected.
    void refresh(bool arrived);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Field::Traits& traits() const { return m_form.fields()[m_field].traits(); }
    QWidget* makeLine();
    QWidget* makeList();
    QWidget* makeCheckBox();
    QWidget* makeNotes();
    bool hasCursor() const;
    bool takeCursor();
    void change(const Hook& how);
    bool handleKey(const QKeyEvent& key);
    /// F4, where the field has no picker, and Alt+Down open a drop-down list.
    bool opensList(const QKeyEvent& key) const;
    bool offerAssistant();
    void showText(bool arrived);
    void showChoice();
    /// Says, once the event at hand is over, that a pasted text was not taken.
    void tellBrokenText();

    Form& m_form;
    int m_field;
    Wiring m_wiring;
    QWidget* m_control = nullptr;
    QAbstractButton* m_promptButton = nullptr;
    bool m_typing = false;
};

/// The pixels that a field's values need in a widget's font.
int widthOfValues(const Field& field, const QWidget& widget);

} // namespace talmira
