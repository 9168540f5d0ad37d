/*
 * Holds what the loss and sales reports have in common: opening the document with its company and
 * period, the page heading, and the formats of dates and quantities. A report constructs
 * EntriesReport, checks isOpen, sets the heading and then draws its own bands through `pages`. The
 * free functions keep no state; lotsOf builds a condition that productNameOf and the reports' own
 * queries share.
 */
#include "losses/entries_report.h"

#include "companies/programs.h"
#include "database/query.h"
#include "database/tables/cellar.h"
#include "database/tables/products.h"
#include "losses/programs.h"

namespace talmira {

EntriesReport::EntriesReport(const QString& document, const QString& output, QDate from, QDate to)
    : pages({.name = document, .output = reportOutput(output)})
{
    // When the document did not open, the company and both dates stay empty, so callers test
    // isOpen before using them.
    if (!isOpen())
        return;
    pgetnemp(company);
    m_period = QString(70, u' ');
    pperiodo(from, to, lower, upper, m_period);
}

void EntriesReport::setHeading(int height, const QString& title, std::function<void(ReportBand)> rows)
{
    // Captures `this`, so the report must stay where it is while pages are drawn; the title and
    // the rows are held by the function itself.
    pages.setHeader(height, [this, title, rows = std::move(rows)](ReportBand page) {
        pages.heading(page, company, title);
        rows(page);
    });
}

void EntriesReport::drawPeriod(ReportBand row) const
{
    row.text(27, 516, m_period);
}

Condition lotsOf(int company, int vintage, const QString& product)
{
    return LOTES.EmprNro == company && LOTES.ElabFch == vintage && LOTES.ElabNro == product;
}

QString productNameOf(const Condition& lots)
{
    // The condition fixes the product code, so each lot found leads to the same name and no order
    // is needed.
    return from(LOTES)
        .leftJoin(PRODUCTO, PRODUCTO.ElabNro == LOTES.ElabNro)
        .where(lots)
        .value(PRODUCTO.ElabNom);
}

void drawElaboration(ReportBand row, int vintage, const QString& product, const QString& name)
{
    row.label(27, 94, "Elaboración")
        .rightText(108, 135, QString::number(vintage))
        .text(143, 205, product)
        .text(213, 422, name);
}

void drawTotal(Report& pages, int left, int right, Decimal total)
{
    const ReportBand band = pages.band(33);
    band.down(10).text(27, 90, totalLabel, totalFont);
    band.down(8).rightText(left, right, wholeQuantity(total));
}

QString shortDate(QDate date)
{
    return date.toString("dd/MM/yy");
}

QString wholeQuantity(Decimal quantity)
{
    // Rounds for print alone; sums are made from the exact quantities beforehand.
    return quantity.rounded(0).toString(0);
}

QString quantityWithCents(Decimal quantity)
{
    return digits(9, 2).withSign().format(quantity);
}

} // namespace talmira
