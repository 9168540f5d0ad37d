#include "admin/programs.h"
#include "cellar/programs.h"
#include "companies/programs.h"
#include "database/connection.h"
#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "forms/messages.h"
#include "losses/programs.h"
#include "runtime/errors/errors.h"
#include "runtime/session/session.h"
#include "runtime/session/unit_conversion.h"
#include "settings/programs.h"
#include "values/text.h"

#include <cmath>

namespace talmira {

namespace {

const QString self = "PMermasAutomatic";
const QString description = "@Proceso de mermas automáticas";
constexpr int litres = 1;
constexpr int rowsAtATime = 100;

/// The share of a lot lost in one day, in percent, that compounded over 365 days gives the yearly one.
long double dailyRate(Decimal yearly)
{
    return 100.0L * (1.0L - std::pow(1.0L - yearly.toDouble() / 100.0L, 0.0027397260273972603L));
}

/// The quantity after `days` of losses at a daily rate, to two decimals, a half away from zero.
Decimal afterLosses(Decimal quantity, long double rate, qint64 days)
{
    const long double cents = std::roundl(static_cast<long double>(quantity.toDouble()) * 100.0L
                                          * std::pow(1.0L - rate / 100.0L, static_cast<long double>(days)));
    return Decimal(static_cast<qint64>(cents)) / 100;
}

struct Counts {
    qint64 read = 0;
    qint64 considered = 0;
    qint64 adjusted = 0;
    Decimal litresLost;
};

class LossBatch {
public:
    LossBatch(int cause, Decimal otherContainers, Decimal woodenVessels)
        : m_cause(cause),
          m_otherRate(dailyRate(otherContainers)),
          m_woodRate(dailyRate(woodenVessels)),
          // Above 100 % a year the formula has no meaning: such containers lose nothing.
          m_otherLoses(otherContainers > 0 && otherContainers <= 100),
          m_woodLoses(woodenVessels > 0 && woodenVessels <= 100)
    {
    }

    /// False when the user cancelled.
    bool run(Counts& counts)
    {
        // Read a page at a time, each from where the last one ended, so that no cursor stays open while the
        // bookings write and commit, and the walk stays one pass over the placements.
        std::optional<std::pair<qint64, qint64>> after;
        for (;;) {
            Query page = walk();
            if (after)
                page.where(LOTDEP.ObjCod > after->first
                           || (LOTDEP.ObjCod == after->first && LOTDEP.LoteNro > after->second));
            const std::vector<Row> rows = page.limit(rowsAtATime).all();
            for (const Row& row : rows) {
                take(row, counts);
                ++counts.read;
                if (cancelRequested())
                    return false;
            }
            if (rows.size() < rowsAtATime)
                return true;
            after = {rows.back()[LOTDEP.ObjCod], rows.back()[LOTDEP.LoteNro]};
        }
    }

private:
    static Query walk()
    {
        return from(LOTDEP)
            .leftJoin(LOTES, LOTES.LoteNro == LOTDEP.LoteNro)
            .leftJoin(PRODUCTO, PRODUCTO.ElabNro == LOTES.ElabNro)
            .leftJoin(OBJETOS, OBJETOS.ObjCod == LOTDEP.ObjCod)
            .leftJoin(DEPOSITO, DEPOSITO.PileNro == OBJETOS.PileNro)
            .select({LOTDEP.LoteNro, LOTDEP.ObjCod, DEPOSITO.RblCd, DEPOSITO.PileTipo, PRODUCTO.ElabTipo})
            .orderBy({LOTDEP.ObjCod, LOTDEP.LoteNro});
    }

    void take(const Row& row, Counts& counts)
    {
        const bool wooden = row[DEPOSITO.PileTipo] == u"V" && !row[DEPOSITO.RblCd].isEmpty();
        if (!(wooden ? m_woodLoses : m_otherLoses) || row[PRODUCTO.ElabTipo] != u"P")
            return;
        ++counts.considered;
        const qint64 number = row[LOTDEP.LoteNro];
        if (const auto litresLost = book(number, wooden ? m_woodRate : m_otherRate)) {
            ++counts.adjusted;
            counts.litresLost += *litresLost;
        }
    }

    /// The litres booked off the lot, or nothing when nothing was booked. The lot and its last entry are read
    /// under its lock, so that what another station did since the walk read the row is not overwritten, and
    /// a run stopped halfway and started again books each lot once.
    std::optional<Decimal> book(qint64 number, long double rate)
    {
        // Every booking of wine takes the movements' numerator first and the lots after it; taken the other
        // way round, a racking that holds the numerator and the batch would wait on each other.
        lockNumerator(Numerator::ProductMovement);
        const auto lot = findForUpdate(LOTES, {number});
        QDate since;
        pgetultajus(number, since);
        if (!since.isValid() && lot)
            since = (*lot)[LOTES.LoteFech];
        const Decimal quantity = lot ? (*lot)[LOTES.LoteCant] : Decimal();
        const qint64 days = since.isValid() ? since.daysTo(m_today) : 0;
        const Decimal after = days > 0 ? afterLosses(quantity, rate, days) : quantity;
        if (after >= quantity) {
            rollback(); // only the lock
            return std::nullopt;
        }
        const int unit = (*lot)[LOTES.LoteMed];
        int error = 0;
        pmermar(number, m_today, u'M', m_cause, QString(), after, unit, error);
        if (error != 0) {
            rollback();
            perror(self, description, ErrorReport::Log);
            return std::nullopt;
        }
        commit();
        Decimal inLitres;
        int resultUnit = 0;
        pconvertir(quantity - after, unit, litres, inLitres, resultUnit);
        return resultUnit == litres ? inLitres : Decimal();
    }

    const QDate m_today = today();
    const int m_cause;
    const long double m_otherRate;
    const long double m_woodRate;
    const bool m_otherLoses;
    const bool m_woodLoses;
};

QString countLine(const QString& text, qint64 count)
{
    return text + rightAligned(count, 8).trimmed();
}

} // namespace

void pmermasautomatic()
{
    const int user = currentUser();
    paudit(user, "Mermas: Iniciando proceso");
    int cause = 0;
    Decimal otherContainers;
    Decimal woodenVessels;
    pprfmerm(cause, otherContainers, woodenVessels);
    if (cause == 0 || (otherContainers.isZero() && woodenVessels.isZero())) {
        paudit(user, "Mermas: Preferencias vacías");
        paudit(user, "Mermas: Termina proceso");
        return;
    }
    Counts counts;
    LossBatch(cause, otherContainers, woodenVessels).run(counts);
    paudit(user, countLine("Mermas: Recipientes no vacíos ", counts.read));
    paudit(user, countLine("Mermas: Recipientes en cuenta ", counts.considered));
    paudit(user, countLine("Mermas: Recipientes ajustados ", counts.adjusted));
    paudit(user, "Mermas: Litros mermados " + counts.litresLost.rounded(2).toString(2).replace('.', ','));
    paudit(user, "Mermas: Termina proceso");
}

} // namespace talmira
