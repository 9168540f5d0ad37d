#include "forms/widgets/assistants.h"

#include "forms/widgets/owned_dialog.h"
#include "values/value.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace talmira {

namespace {

class Popup : public QDialog {
public:
    Popup(const char* name, QWidget& field) : QDialog(&field, Qt::Popup)
    {
        setObjectName(name);
        move(field.mapToGlobal(field.rect().bottomLeft()));
        grid->setContentsMargins(6, 6, 6, 6);
        grid->setSpacing(4);
    }

    QGridLayout* const grid = new QGridLayout(this);
};

/// A pocket calculator: it works from left to right, and "=" or Enter hands the result over.
class Calculator : public Popup {
public:
    Calculator(Decimal start, QWidget& field) : Popup("calculator", field), m_total(start)
    {
        m_display->setObjectName("display");
        m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_display, 0, 0, 1, 3);
        int place = 3;
        for (const QChar key : QString("C789/456*123-0,=+")) {
            auto* button = new QPushButton(key);
            button->setFixedSize(40, 32);
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
            grid->addWidget(button, place / 4, place % 4);
            ++place;
        }
        press({});
    }

    Decimal total() const { return m_total; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            reject();
        else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            press(u'=');
        else if (!event->text().isEmpty())
            press(event->text().toUpper()[0]);
    }

private:
    void press(QChar key)
    {
        if (key.isDigit() && m_entry.size() < 18)
            m_entry += key;
        else if ((key == u',' || key == u'.') && !m_entry.contains(u'.'))
            m_entry += m_entry.isEmpty() ? "0." : ".";
        else if (key == u'\b')
            m_entry.chop(1);
        else if (key == u'C')
            clear();
        else if (QStringView(u"+-*/=").contains(key) && !operate(key))
            return m_display->setText("Error");
        m_display->setText(m_entry.isEmpty() ? Value(m_total).display()
                                             : QString(m_entry).replace(u'.', u','));
        if (key == u'=')
            accept();
    }

    bool operate(QChar next)
    {
        try {
            if (const auto operand = Decimal::parse(m_entry)) {
                m_total = m_operation == u'+'   ? m_total + *operand
                          : m_operation == u'-' ? m_total - *operand
                          : m_operation == u'*' ? m_total * *operand
                          : m_operation == u'/' ? m_total / *operand
                                                : *operand;
            }
        } catch (const std::exception&) {
            clear();
            return false;
        }
        m_entry.clear();
        m_operation = next;
        return true;
    }

    void clear()
    {
        m_total = 0;
        m_entry.clear();
        m_operation = {};
    }

    QLabel* m_display = new QLabel;
    Decimal m_total;
    QString m_entry;
    QChar m_operation;
};

} // namespace

std::optional<QDate> chooseDate(QDate current, QWidget& field)
{
    OwnedDialog<Popup> popup("calendar", field);
    auto* calendar = new QCalendarWidget;
    calendar->setMinimumDate(storedEmptyDate.addDays(1));
    calendar->setSelectedDate(current.isValid() ? current : today());
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setDateEditEnabled(false); // Qt leaks its overlay for typed dates; they are typed in the field
    popup->grid->addWidget(calendar);
    calendar->setFocus();
    QObject::connect(calendar, &QCalendarWidget::clicked, popup.get(), &QDialog::accept);
    QObject::connect(calendar, &QCalendarWidget::activated, popup.get(), &QDialog::accept);
    return popup.exec() ? std::optional(calendar->selectedDate()) : std::nullopt;
}

std::optional<Decimal> calculate(Decimal current, QWidget& field)
{
    OwnedDialog<Calculator> calculator(current, field);
    return calculator.exec() ? std::optional(calculator->total()) : std::nullopt;
}

} // namespace talmira
