#pragma once

// The audit trail, the SQL console, and the ways in which rows and reports leave the program.

#include "database/query.h"
#include "forms/destination.h"
#include "forms/host.h"
#include "platform/report/delivery.h"

namespace talmira {

class Dialog;

/// Appends a line to the audit trail and commits, and with it all that the caller has pending.
void paudit(int user, const QString& text);

/// "Auditoría General": the audit trail from a day on, with the names of its users.
void waudgral();
/// Asks for a period of the audit trail and where its report goes, as often as the user wants.
void wrepaudi();
/// The audit lines of one continuous period, in key order with each user's name. The hours are HH:MM.
void raudito(const QDate& from, const QDate& to, const QString& fromHour, const QString& toHour,
             const Destination& destination);

/// "Ejecución de consultas SQL": runs a typed or loaded text of SQL and sends a query's rows where the user
/// asks. Only the administrator's texts may change data; they are audited.
void wsql();
/// "Examinar una tabla": shows every row of a table of the database, on a connection opened for the read.
void wbrowse(QString& unused);

/// The menu of a grid's header.
void gridmenu(const GridContents& grid, QPoint place);
/// Sends a grid to "PRN" or "MSE" or, without an output, to the file that the user names.
void xSubfile(const GridContents& grid, const QString& output = {});

/// The report of a name that goes where the user chose.
inline ReportSettings reportSettings(const Destination& destination, const QString& name)
{
    return {name, reportOutput(destination.output), destination.file};
}

struct OutputColumn {
    QString heading;
    Term term;
};
/// Sends rows already worked out to any destination: a report page for "SCR" and "PRN", else the file.
void sendGrid(const GridContents& grid, const Destination& destination);
/// Sends a query's rows to any destination.
void sendRows(const QString& title, Query query, const std::vector<OutputColumn>& columns,
              const Destination& destination);

} // namespace talmira
