/*
 * Prints one field work part as an indented outline that follows the tree of the part, with its
 * notes at the end. The part is loaded and checked before the report is opened, and the outline is
 * then written by a function that calls itself for each node it prints.
 */
#include "admin/programs.h"
#include "companies/programs.h"
#include "fieldwork/part_tree.h"
#include "forms/rules/refusal.h"
#include "platform/report/report.h"
#include "runtime/text/wrapping.h"

namespace talmira {

namespace {

constexpr int left = 48;
constexpr int indent = 72;
constexpr int right = 746;
constexpr int lineHeight = 19;

const ReportFont plain = ReportFont::plain();
const ReportFont large{.family = plain.family, .points = 14, .bold = true};

/// The part as its tree shows it, one line a node, each level indented.
void printBranch(Report& report, const FieldPart& part, const PartSubject& parent, int depth)
{
    for (const PartNode& node : shownChildren(part, &parent)) {
        // Folders are the kinds that come before Plot, so this test depends on the order of the
        // enumeration. A folder with nothing to show is left out, heading included.
        const bool folder = node.subject.kind < PartSubject::Plot;
        if (folder && shownChildren(part, &node.subject).empty())
            continue;
        // A heading takes 19 + 6 = 25 and the line after it 19; asking for 57 keeps the two on the
        // same page.
        report.keepTogether(folder ? 3 * lineHeight : lineHeight);
        const int at = left + depth * indent;
        if (folder)
            report.band(lineHeight + 6).down(6).label(at, right, node.look.text);
        else
            report.band(lineHeight).text(at, right, node.look.text, plain);
        printBranch(report, part, node.subject, depth + 1);
    }
}

} // namespace

void rimppcampo(OrderKey key, const Destination& destination)
{
    // A blank output ends the print quietly, before anything is loaded.
    if (destination.output.trimmed().isEmpty())
        return;
    const auto part = pcargavelbruncamp(key);
    refuseIf(!part, "El parte de trabajo ya no existe.");
    QString company;
    pgetnemp(company);

    Report report(reportSettings(destination, QString("Parte de trabajo %1").arg(key.number)));
    if (!report.isOpen())
        return;
    report.setHeader(120, [&](ReportBand page) {
        const int stampAt = right - Report::stampWidth;
        report.stamp(page.down(44), stampAt);
        page.down(44).label(left, stampAt, company);
        page.down(62).text(left, stampAt, "Parte de trabajo en campo", large);
        page.down(92).text(left, stampAt, rootText(*part), plain);
    });
    printBranch(report, *part, {.kind = PartSubject::Root}, 0);
    if (!part->notes.isEmpty()) {
        report.band(2 * lineHeight).down(lineHeight).label(left, right, "Observaciones");
        for (const QString& line : applyWordWrap(part->notes, 90))
            report.band(lineHeight).text(left, right, line, plain);
    }
    report.finish();
}

} // namespace talmira
