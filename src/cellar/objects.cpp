/*
 * Gives the cellar's screens their common tools: checked reading of objects, a condition for
 * everything inside a place, new container codes, and the frame that makes a piece of work all or
 * nothing. The reading functions refuse by throwing CellarRefusal, which bookOrRecord turns into
 * an error code once book has been left.
 */
#include "cellar/objects.h"

#include "runtime/errors/errors.h"

#include <QRegularExpression>

namespace talmira {

Row objectOfKind(qint64 object, QStringView kinds, const QString& what)
{
    const auto row = find(OBJETOS, {object});
    // The empty kind needs its own test, because a string view contains the empty string and would
    // let it through.
    if (!row || (*row)[OBJETOS.objTipo].isEmpty() || !kinds.contains((*row)[OBJETOS.objTipo]))
        throw CellarRefusal(ErrorCode::WrongPlace, QString("El objeto %1 no es %2.").arg(object).arg(what));
    return *row;
}

Row containerRow(qint64 container)
{
    Row row = objectOfKind(container, u"D", "un recipiente");
    return row.take(find(DEPOSITO, {row[OBJETOS.PileNro]}).value_or(Row(DEPOSITO)));
}

Condition liesIn(const Expression<qint64>& code, qint64 place)
{
    static const QHash<QString, qint64> spans = {{"N", mapcode::companyStep},
                                                 {"B", mapcode::wineryStep},
                                                 {"P", mapcode::legStep},
                                                 {"E", mapcode::levelStep}};
    // Codes inside a place follow its own without a gap, so a range suffices: leg 1010030000
    // covers up to 1010039999. Kinds without a span, such as a location, cover just their own
    // code.
    return code >= place && code < place + spans.value(kindOf(place), 1);
}

std::vector<Choice> containerTypes()
{
    return {{"D", "Depósito"}, {"A", "Almacén"}, {"V", "Vasija"}};
}

FreeContainerCodes::FreeContainerCodes()
{
    for (const QString& code : from(DEPOSITO).values(DEPOSITO.PileCod))
        m_taken << code;
}

QString FreeContainerCodes::after(const QString& model)
{
    static const QRegularExpression parts("^(.*?)([0-9]*)$");
    const auto match = parts.match(model);
    // Each model keeps its own counter, which starts at the number ending the model's code, or at
    // 0 without one. The reference lets the loop advance the stored value.
    int& number = m_last.insert(model, m_last.value(model, match.captured(2).toInt())).value();
    QString code;
    do {
        // Leading zeros keep the model's width: TK07 gives 08. When the number outgrows it, the
        // prefix is cut from the right to fit the column, so at a width of 4 TK99 would lead to
        // T100.
        const QString digits = QString::number(++number).rightJustified(match.capturedLength(2), u'0');
        code = match.captured(1).left(std::max<qsizetype>(DEPOSITO.PileCod.mask().width - digits.size(), 0))
               + digits;
    } while (m_taken.contains(code));
    m_taken << code;
    return code;
}

void book(const Hook& work)
{
    // If the work throws, keep() is not reached and the booking goes out of scope unkept, which
    // undoes it. The commit comes last so that only kept work becomes permanent.
    Booking booking;
    work();
    booking.keep();
    commit();
}

int bookOrRecord(const QString& program, const QString& description, const Hook& work)
{
    try {
        book(work);
        return 0;
    } catch (const CellarRefusal& refusal) {
        return recordError(refusal.code(), {program, description}, QString::fromUtf8(refusal.what()));
    }
}

} // namespace talmira
