/*
 * Asks for a period of the audit trail and reports its lines with their users' names. The panel
 * gathers two days, two hours and a destination, its check refuses a period that runs backwards,
 * and its call passes all five on to the query, whose rows leave through sendRows. Hours stay text
 * from the fields to the condition, so their order is right only while they are zero-padded.
 */
#include "admin/programs.h"
#include "database/tables/security.h"
#include "forms/parameter_panel.h"
#include "values/dates.h"

namespace talmira {

namespace {

/// Lines are stamped to the minute, so a bound of hours, minutes and seconds counts to its minute.
QString toMinute(const QString& hour)
{
    // "14:37:52" becomes "14:37". Uncut, it would sort after a line stamped "14:37" and a start
    // bound would lose that line.
    return hour.left(5);
}

} // namespace

void wrepaudi()
{
    const QString title = "Reporte de Auditoría";
    ParameterPanel panel({.name = "WRepAudi", .title = title, .helpTopic = 262218});
    const Variable<QDate> fromDay(date()), toDay(date());
    const Variable<QString> fromHour(chars(8)), toHour(chars(8));
    panel.heading("Fecha y hora");
    panel.field("Desde", fromDay).byDefault(today());
    panel.field({}, fromHour).beside().byDefault("00:00");
    panel.field("Hasta", toDay).byDefault(today());
    // Given as a function, unlike the other defaults, so the clock is read when the default is
    // asked for.
    panel.field({}, toHour).beside().byDefaultFrom([] { return now().time().toString("HH:mm:ss"); });
    panel.confirmOnlyOnLeaving(toHour);
    panel.withoutPickers();
    panel.check([&] {
        const QDate from = panel[fromDay];
        const QDate to = panel[toDay];
        refuseIf(!from.isValid() || from.year() < 1997, "Revise el período indicado.");
        refuseIf(to < from, "Verificar Período");
        // Hours matter here only within a single day: from 22:00 on one day to 06:00 on the next
        // is a valid period.
        refuseIf(to == from && QString(panel[toHour]) < QString(panel[fromHour]),
                 "Verificar Horario indicado");
    });
    panel.calls([](QDate& from, QDate& to, QString& first, QString& last,
                   const Destination& destination) { raudito(from, to, first, last, destination); },
                fromDay, toDay, fromHour, toHour);
    panel.run();
}

void raudito(const QDate& firstDay, const QDate& lastDay, const QString& fromHour, const QString& toHour,
             const Destination& destination)
{
    // One continuous period: the hours bound its first and its last day, not each day between.
    const Condition start = AUDITO.AudiFecha > firstDay
                            || (AUDITO.AudiFecha == firstDay && AUDITO.AudiHora >= toMinute(fromHour));
    // From the 3rd at 22:00 to the 5th at 06:00, a line of the 4th passes at any hour by the
    // strict date comparisons. When both days are the same, only the two hour bounds decide.
    const Condition end =
        AUDITO.AudiFecha < lastDay || (AUDITO.AudiFecha == lastDay && AUDITO.AudiHora <= toMinute(toHour));
    // The left join keeps lines whose user has no row in USUARI.
    sendRows("Reporte de Auditoría",
             from(AUDITO)
                 .leftJoin(USUARI, USUARI.UsuaCod == AUDITO.UsuaCod)
                 .where(start && end)
                 .orderBy({AUDITO.AudiFecha, AUDITO.AudiHora}),
             {{"Fecha", AUDITO.AudiFecha},
              {"Hora", AUDITO.AudiHora},
              {"Usuario", USUARI.UsuaNom},
              {"Puesto", AUDITO.LogiWkSt},
              {"Evento", AUDITO.AudiTexto}},
             destination);
}

} // namespace talmira
