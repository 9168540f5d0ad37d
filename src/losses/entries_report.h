#pragma once

// What the loss and sales reports share: the company and the period that head their pages, the row that
// names an elaboration, and how they print dates and quantities.

#include "database/expression.h"
#include "platform/report/report.h"

namespace talmira {

/// The letters of MERMAS.mermtipo.
inline const QString lossEntry = "M";
inline const QString saleEntry = "V";

/// A report over the entries of one period, drawn through `pages`.
class EntriesReport {
public:
    /// Opens the document; when it cannot, nothing further is read.
    EntriesReport(const QString& document, const QString& output, QDate from, QDate to);

    bool isOpen() const { return pages.isOpen(); }
    /// The heading of every page: the company, the stamp and the title, then `rows`; the first band under it
    /// begins `height` units from the top.
    void setHeading(int height, const QString& title, std::function<void(ReportBand page)> rows);
    /// The period text, on its row of the heading.
    void drawPeriod(ReportBand row) const;

    Report pages;
    QString company;
    QDate lower; ///< The first day that counts.
    QDate upper; ///< The last day that counts.

private:
    QString m_period;
};

/// The lots of one elaboration.
Condition lotsOf(int company, int vintage, const QString& product);
/// The name of their product; blank when there is no lot.
QString productNameOf(const Condition& lots);

/// "Elaboración" with the vintage, the product code and its name.
void drawElaboration(ReportBand row, int vintage, const QString& product, const QString& name);

inline const QString totalLabel = "Total ( lts.)";
inline const ReportFont totalFont{"Tahoma", 10};
/// The grand total's band, its figure between `left` and `right`.
void drawTotal(Report& pages, int left, int right, Decimal total);

QString shortDate(QDate date);
/// Rounded to litres, as totals print.
QString wholeQuantity(Decimal quantity);
/// With cents and thousands points.
QString quantityWithCents(Decimal quantity);

} // namespace talmira
