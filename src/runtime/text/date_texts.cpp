/*
 * Writes dates and moments as text, and checks and completes hours typed by a user. completeTime
 * relies on isTime, which tests the hour and the minutes apart.
 */
#include "runtime/text/date_texts.h"

#include "runtime/text/numbers.h"
#include "values/mask.h"

#include <QDateTime>
#include <QLocale>

namespace talmira {

namespace {

bool isFromOneTo(const QString& text, int highest)
{
    const Decimal number = leadingNumber(text);
    return number >= 1 && number <= highest;
}

bool isHour(const QString& text)
{
    // Zero is compared as text, because leadingNumber also gives 0 for a text without digits.
    return isFromOneTo(text, 24) || text == "0" || text == "00";
}

bool isMinutes(const QString& text)
{
    return text.size() == 2 && (isFromOneTo(text, 59) || text == "00");
}

} // namespace

QString dtosx(QDate date)
{
    // The year is padded with blanks and not zeros, which gives the empty date its shape.
    return QString::asprintf("%4d-%02d-%02d", date.year(), date.month(), date.day());
}

QString xdtoc(QDate day, DateForm form)
{
    return form == DateForm::Sortable ? day.toString("yyyyMMdd") : date().format(day);
}

QString ttocx(DateTime moment)
{
    if (moment.isEmpty())
        return {};
    return QLocale::system().toString(moment.date(), QLocale::ShortFormat) + moment.time().toString(" HH:mm");
}

QString Iso_DateString()
{
    const DateTime moment = now();
    // The offset is in seconds and belongs to this very moment, so summer time counts. -10800 is
    // written as "-" and "03:00".
    const int offset = QDateTime(moment.date(), moment.time()).offsetFromUtc();
    return dtosx(moment.date()) + moment.time().toString("'T'HH:mm:ss") + (offset < 0 ? u'-' : u'+')
           + QTime(0, 0).addSecs(qAbs(offset)).toString("HH:mm");
}

bool isTime(const QString& text)
{
    if (text.size() <= 2)
        return isHour(text);
    // Everything after the first colon counts as minutes, so "7:05:10" fails on its length.
    return isHour(text.section(u':', 0, 0)) && isMinutes(text.section(u':', 1));
}

QString completeTime(const QString& text)
{
    const QString hour = text.trimmed();
    if (!isTime(hour))
        return {};
    // "7" becomes "7:00" and then "07:00".
    return (hour.size() <= 2 ? hour + ":00" : hour).rightJustified(5, u'0');
}

} // namespace talmira
