#include "forms/widgets/field_editor.h"

#include "forms/icons.h"
#include "forms/widgets/assistants.h"
#include "forms/widgets/grid_view.h"
#include "values/text.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

namespace talmira {

namespace {

constexpr int rowsPerPage = 10;

/// In one edit, for each lays the whole paragraph out again.
void eraseBeforeCursor(QPlainTextEdit& notes, int count)
{
    QTextCursor cursor = notes.textCursor();
    const int from = std::max(0, cursor.position() - count);
    const bool splitsPair = from > 0 && notes.document()->characterAt(from).isLowSurrogate();
    cursor.setPosition(from - splitsPair, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

/// A field or grid of the shapes, or a widget inside one.
bool isInForms(const QWidget& widget)
{
    for (const QWidget* above = &widget; above; above = above->parentWidget()) {
        if (dynamic_cast<const FieldEditor*>(above) || dynamic_cast<const GridView*>(above))
            return true;
    }
    return false;
}

/// A drop-down list as wide as its widest entry, measured as Qt measures one that adjusts to its contents,
/// and never narrower than an empty one, so that short lists such as "Sí"/"No" line up. Qt's own adjusting
/// builds the list's popup with the field to watch its entries, and a screen of many lists paid for popups
/// that are mostly never opened. The entries come and go only through `setEntries`.
class ChoiceList : public QComboBox {
public:
    void setEntries(const QStringList& texts)
    {
        clear();
        addItems(texts);
        m_hint = {};
        updateGeometry();
    }

    QSize sizeHint() const override
    {
        if (!m_hint.isValid()) {
            const QFontMetrics metrics = fontMetrics();
            int widest = 7 * metrics.horizontalAdvance(u'x');
            for (int index = 0; index < count(); ++index)
                widest = std::max(widest, metrics.boundingRect(itemText(index)).width());
            const QSize contents(widest, std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
            QStyleOptionComboBox option;
            initStyleOption(&option);
            m_hint = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
        }
        return m_hint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    void showPopup() override
    {
        if (!std::exchange(m_watchesList, true))
            view()->installEventFilter(this);
        QComboBox::showPopup();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Esc closes the open list, not the screen behind it, whose Esc is a shortcut of its window.
        if (event->type() == QEvent::ShortcutOverride
            && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            event->accept();
            return true;
        }
        return QComboBox::eventFilter(watched, event);
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_hint = {};
        QComboBox::changeEvent(event);
    }

private:
    mutable QSize m_hint;
    bool m_watchesList = false;
};

/// Notes that take from a paste or a drop only a text that can be kept, line ends and all, and tabs too where
/// the text is to be run rather than stored.
class NotesEdit : public QPlainTextEdit {
public:
    NotesEdit(std::function<void()> refusedBroken, bool keepsTabs)
        : m_refusedBroken(std::move(refusedBroken)), m_keepsTabs(keepsTabs)
    {
    }

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        QString text = source->hasText() ? source->text() : QString();
        if (m_keepsTabs)
            text.remove(u'\t');
        if (!isKeepable(text, true))
            return m_refusedBroken();
        QPlainTextEdit::insertFromMimeData(source);
    }

private:
    std::function<void()> m_refusedBroken;
    bool m_keepsTabs;
};

void setLook(QWidget* widget, const char* property, bool on)
{
    if (widget->property(property).toBool() == on)
        return;
    widget->setProperty(property, on);
    widget->style()->polish(widget);
}

} // namespace

const char* const brokenTextRefusal = "El texto pegado tiene caracteres no válidos: no se lo toma.";

QValidator::State MaskValidator::validate(QString& text, int& cursor) const
{
    const auto tidied = m_mask.whileTyping(text);
    if (!tidied) {
        if (m_refusedBroken)
            m_refusedBroken();
        return Invalid;
    }
    text = *tidied;
    cursor = std::clamp(cursor, 0, int(text.size()));
    return Acceptable;
}

int widthOfValues(const Field& field, const QWidget& widget)
{
    const QFontMetrics metrics = widget.fontMetrics();
    const Field::Traits& traits = field.traits();
    if (traits.choices && traits.shownWidth == 0) {
        int widest = 4 * metrics.averageCharWidth();
        for (const Choice& choice : traits.choices())
            widest = std::max(widest, metrics.horizontalAdvance(choice.text));
        return widest;
    }
    const int count = traits.shownWidth > 0 ? traits.shownWidth : std::min(traits.mask.displayWidth(), 50);
    const int digit = metrics.horizontalAdvance(u'0');
    // Short texts are codes in capitals, and may be all wide letters; long ones even out.
    return traits.mask.isText() ? count * digit + std::min(count, 8) * digit * 2 / 5 + digit / 2
                                : count * digit;
}

FieldEditor::FieldEditor(Form& form, int field, const Wiring& wiring, QWidget* parent)
    : QWidget(parent), m_form(form), m_field(field), m_wiring(wiring)
{
    using Editor = Field::Editor;
    const Editor kind = traits().editor;
    if (kind == Editor::CheckBox && !form.isGrid())
        m_control = makeCheckBox();
    else if (traits().choices && !traits().readOnly)
        m_control = makeList();
    else
        m_control = kind == Editor::Notes && !form.isGrid() ? makeNotes() : makeLine();
    m_control->setObjectName(form.fields()[field].term().name());
    m_control->setToolTip(traits().tip);
    m_control->installEventFilter(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(form.isGrid() ? 0 : 2);
    layout->addWidget(m_control);
    if (form.isGrid())
        m_control->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setAutoFillBackground(form.isGrid());

    if (traits().prompt) {
        m_promptButton = new QToolButton;
        m_promptButton->setObjectName("prompt");
        m_promptButton->setIcon(icon("prompt.bmp"));
        m_promptButton->setToolTip("Seleccionar (F4)");
        m_promptButton->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(m_promptButton);
        connect(m_promptButton, &QToolButton::clicked, this, [this] { change([this] { m_form.prompt(); }); });
    }
    if (!traits().suffix.isEmpty() && !form.isGrid())
        layout->addWidget(new QLabel(' ' + traits().suffix));
}

QWidget* FieldEditor::makeLine()
{
    auto* line = new QLineEdit;
    line->setValidator(new MaskValidator(traits().mask, line, [this] { tellBrokenText(); }));
    line->setAlignment(traits().mask.isNumber() && !traits().choices ? Qt::AlignRight : Qt::AlignLeft);
    line->setProperty("prompts", bool(traits().prompt));
    if (traits().editor == Field::Editor::Password)
        line->setEchoMode(QLineEdit::Password);
    if (!m_form.isGrid())
        line->setFixedWidth(widthOfValues(m_form.fields()[m_field], *line) + 20);
    connect(line, &QLineEdit::textEdited, this, [this](QString text) {
        const QScopedValueRollback typing(m_typing, true);
        change([&] { m_form.type(text); });
    });
    return line;
}

QWidget* FieldEditor::makeList()
{
    auto* list = new ChoiceList;
    connect(list, &QComboBox::activated, this,
            [this](int index) { change([&] { m_form.pick(traits().choices().at(index).value); }); });
    return list;
}

QWidget* FieldEditor::makeCheckBox()
{
    auto* box = new QCheckBox;
    connect(box, &QCheckBox::clicked, this,
            [this](bool on) { change([&] { m_form.pick(traits().choices().at(on).value); }); });
    return box;
}

QWidget* FieldEditor::makeNotes()
{
    auto* notes = new NotesEdit([this] { tellBrokenText(); }, traits().keepsTabs);
    notes->setMinimumSize(360, traits().lines * notes->fontMetrics().lineSpacing() + 14);
    notes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    notes->viewport()->installEventFilter(this);
    connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] {
        if (const int width = traits().mask.width; width > 0 && notes->toPlainText().size() > width) {
            // What does not fit is taken off what was just typed, never off the end of the text.
            const QSignalBlocker quiet(notes);
            eraseBeforeCursor(*notes, int(notes->toPlainText().size()) - width);
        }
        change([&] { m_form.type(notes->toPlainText()); });
    });
    return notes;
}

void FieldEditor::tellBrokenText()
{
    // Not inside the control's own handling of the paste, which a message box would enter again.
    QMetaObject::invokeMethod(
        this, [this] { m_wiring.step([] { refuse(brokenTextRefusal); }); }, Qt::QueuedConnection);
}

bool FieldEditor::hasCursor() const
{
    return &m_wiring.flow->activeForm() == &m_form && m_form.currentField() == m_field;
}

bool FieldEditor::takeCursor()
{
    if (!hasCursor() && m_form.isEnterable(m_field))
        m_wiring.step([this] { m_wiring.flow->goTo(m_form, m_form.currentRow(), m_field); });
    return hasCursor();
}

void FieldEditor::change(const Hook& how)
{
    if (takeCursor())
        m_wiring.step(how);
    else
        refresh(false);
}

bool FieldEditor::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // A skipped list or check box looks as usual, but a click changes nothing.
        if (m_form.isSkipped(m_field))
            return true;
        // The click that enters a text field leaves its content selected.
        const bool wasHere = hasCursor();
        return m_form.isEnterable(m_field)
               && (!takeCursor() || (!wasHere && qobject_cast<QLineEdit*>(m_control)));
    }
    case QEvent::MouseButtonDblClick:
        if (m_form.isGrid())
            m_wiring.step([this] { m_wiring.flow->doubleClick(); });
        return false;
    case QEvent::ShortcutOverride: {
        // The screen's own keys, which a text control would keep to itself.
        const auto& key = static_cast<QKeyEvent&>(*event);
        const bool isMove =
            key.modifiers() == Qt::ControlModifier && (key.key() == Qt::Key_Home || key.key() == Qt::Key_End);
        // F4 is the list's own, rather than the screen's, where the field has no picker.
        const bool listKey = qobject_cast<QComboBox*>(m_control) && opensList(key);
        if (listKey)
            event->accept();
        return (isMove && traits().editor != Field::Editor::Notes) || listKey;
    }
    case QEvent::KeyPress:
        return m_form.isEnterable(m_field) && (!takeCursor() || handleKey(static_cast<QKeyEvent&>(*event)));
    case QEvent::ContextMenu:
        return hasCursor() && offerAssistant();
    case QEvent::Wheel:
        // Scrolling past a list must not change it.
        if (!qobject_cast<QComboBox*>(m_control))
            return false;
        event->ignore();
        return true;
    default:
        return false;
    }
}

bool FieldEditor::handleKey(const QKeyEvent& key)
{
    if (auto* list = qobject_cast<QComboBox*>(m_control); list && opensList(key)) {
        list->showPopup();
        return true;
    }
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    Flow& flow = *m_wiring.flow;
    const auto run = [this](const Hook& move) { return m_wiring.step(move), true; };
    const auto byRows = [&](int rows) {
        return run([&] { flow.goTo(m_form, m_form.currentRow() + rows, m_field); });
    };
    const bool inNotes = qobject_cast<QPlainTextEdit*>(m_control);
    const bool ownsArrows = inNotes || qobject_cast<QComboBox*>(m_control);

    switch (key.key()) {
    case Qt::Key_Tab:
        return run([&] { flow.goForward(); });
    case Qt::Key_Backtab:
        return run([&] { flow.goBack(); });
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !inNotes && run([&] { flow.enter(); });
    case Qt::Key_Up:
        return m_form.isGrid() ? byRows(-1) : !ownsArrows && run([&] { flow.goBack(); });
    case Qt::Key_Down: {
        // Unlike Tab, the arrow never goes on to confirm.
        const int next = m_form.enterableFrom(m_field + 1, 1);
        return m_form.isGrid() ? byRows(1)
                               : !ownsArrows && next >= 0 && run([&] { flow.goTo(m_form, 0, next); });
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return m_form.isGrid() && byRows(key.key() == Qt::Key_PageUp ? -rowsPerPage : rowsPerPage);
    default:
        return false;
    }
}

bool FieldEditor::opensList(const QKeyEvent& key) const
{
    // The same keys in a grid's cell as in a form, where Down alone moves to the next row.
    const bool f4 = key.key() == Qt::Key_F4 && key.modifiers() == Qt::NoModifier && !traits().prompt;
    return f4 || (key.key() == Qt::Key_Down && key.modifiers() == Qt::AltModifier);
}

bool FieldEditor::offerAssistant()
{
    const Mask& mask = traits().mask;
    if (mask.isText() || traits().choices)
        return false;
    m_wiring.step([&] {
        const Value held = m_form.value(m_form.fields()[m_field].term());
        if (mask.isDate()) {
            if (const auto day = chooseDate(held.toDate(), *m_control))
                m_form.pick(DateTime(*day, held.toDateTime().time()));
        } else if (const auto result = calculate(held.toDecimal(), *m_control)) {
            refuseIf(!mask.fits(*result) || (*result < 0 && !mask.sign), "El resultado no cabe en el campo.");
            m_form.pick(mask.conform(*result));
        }
    });
    return true;
}

void FieldEditor::refresh(bool arrived)
{
    const bool enterable = m_form.isEnterable(m_field);
    // A field skipped for now is still part of the record: it keeps its usual look, only the cursor passes.
    const bool looksOpen = enterable || m_form.isSkipped(m_field);
    // Each change is announced to the accessibility tools, and most refreshes change nothing.
    if (const QString name = m_form.fields()[m_field].label().trimmed(); m_control->accessibleName() != name)
        m_control->setAccessibleName(name);
    m_control->setFocusPolicy(enterable ? Qt::StrongFocus : Qt::NoFocus);
    if (m_promptButton)
        m_promptButton->setEnabled(enterable);

    if (qobject_cast<QComboBox*>(m_control) || qobject_cast<QCheckBox*>(m_control)) {
        m_control->setEnabled(looksOpen);
        showChoice();
    } else {
        if (m_control->property("readOnly").toBool() == enterable)
            m_control->setProperty("readOnly", !enterable);
        setLook(m_control, "locked", !looksOpen);
        // A row's first keystroke sets the row up, which must not select what was just typed.
        showText(arrived && !m_typing);
    }
    // The cursor's field takes the focus back from the other fields and grids, but not from what a screen
    // shows beside them, such as a map or a tree, unless the cursor has just come here.
    const QWidget* focus = window()->focusWidget();
    const bool focusInForms = !focus || isInForms(*focus);
    if (hasCursor() && (arrived || (focus != m_control && focusInForms)))
        m_control->setFocus();
}

void FieldEditor::showText(bool arrived)
{
    QString text = m_form.text(m_form.currentRow(), m_field);
    const Value held = m_form.value(m_form.fields()[m_field].term());
    const auto stillSays = [&](const QString& shown) {
        return hasCursor() && !arrived && traits().mask.parse(shown) == held;
    };

    if (auto* notes = qobject_cast<QPlainTextEdit*>(m_control)) {
        const QSignalBlocker quiet(notes);
        if (notes->toPlainText() != text && !stillSays(notes->toPlainText()))
            notes->setPlainText(text);
        return;
    }
    auto* line = static_cast<QLineEdit*>(m_control);
    if (line->text() != text && !stillSays(line->text())) {
        // Without the validator, which would turn a thousands point into a comma.
        const QValidator* validator = line->validator();
        line->setValidator(nullptr);
        line->setText(text);
        line->setCursorPosition(0);
        line->setValidator(validator);
        arrived = true;
    }
    if (!hasCursor())
        line->deselect();
    else if (arrived)
        line->selectAll();
}

void FieldEditor::showChoice()
{
    const auto choices = traits().choices();
    const Value shown = m_form.value(m_form.fields()[m_field].term());
    const auto held = std::ranges::find(choices, shown, &Choice::value);
    const int other = traits().firstChoiceForOthers && !choices.empty() ? 0 : -1;
    const int index = held == choices.end() ? other : int(held - choices.begin());
    if (auto* box = qobject_cast<QCheckBox*>(m_control)) {
        box->setText(m_form.fields()[m_field].label());
        box->setChecked(index == 1);
        return;
    }

    auto* list = static_cast<ChoiceList*>(m_control);
    QStringList texts;
    for (const Choice& choice : choices)
        texts << choice.text;
    if (list->property("texts") != texts) {
        list->setProperty("texts", texts);
        list->setEntries(texts);
    }
    list->setCurrentIndex(index);
}

} // namespace talmira
