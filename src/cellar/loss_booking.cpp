#include "cellar/books.h"
#include "database/tables/cellar.h"
#include "database/tables/losses.h"
#include "runtime/errors/errors.h"

namespace talmira {

namespace {

const DaxProgram self("PMermar", "Ajusta la cantidad de un lote");

} // namespace

void pmermar(qint64 lot, QDate date, QChar type, int cause, const QString& text, Decimal newQuantity,
             int unit, int& error)
{
    error = allOrNothing([&] {
        if (type != u'M' && type != u'V')
            return recordError(ErrorCode::WrongQuantity, self, QString("Tipo de merma %1.").arg(type));
        // The lot is read again under its lock, so that a movement made since the caller looked at it is
        // taken into the difference instead of being overwritten. Its locks come in this order: the lot's row
        // here, then the movements' numerator in `lowerLot`. Every other booking takes the numerator first,
        // so a caller that books while other stations do takes the numerator before calling, as the loss
        // batch does: called alone, this can hold the lot that another station's `lowerLot` waits for while
        // it waits for that station's numerator.
        const auto row = findForUpdate(LOTES, {lot});
        if (!row)
            return recordError(ErrorCode::LotNotThere, self, QString("Lote %1.").arg(lot));
        try {
            const int lotUnit = (*row)[LOTES.LoteMed];
            const Decimal target = amountIn({newQuantity, unit}, lotUnit);
            lowerLot({lot,
                      type == u'V' ? Outflow::Sale : Outflow::Loss,
                      {(*row)[LOTES.LoteCant] - target, lotUnit},
                      date,
                      cause,
                      text});
        } catch (const CellarRefusal& refusal) {
            return recordError(refusal.code(), self, QString("Lote %1: %2").arg(lot).arg(refusal.what()));
        }
        return 0;
    });
}

void pgetultajus(qint64 lot, QDate& date)
{
    date = from(MERMAS)
               .where(MERMAS.LoteNro == lot && MERMAS.mermtipo == QString("M"))
               .value(maximumOf(MERMAS.mermfech));
}

} // namespace talmira
