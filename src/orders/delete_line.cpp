/*
 * Deletes a draft line with its TOBJETOS rows, unless another table still refers to it.
 */
#include "orders/line_references.h"
#include "orders/order_records.h"

namespace talmira {

void pborratobjetos(LineKey line)
{
    removeWhere(TOBJETOS, ofLine(TOBJETOS, line));
}

void pborralinea(LineKey line, int& error)
{
    const DaxProgram self("PborraLinea", "Elimina una línea de trabajo");
    error = allOrNothing([&] {
        int refusal = 0;
        if (const int changed = lockAsSeen(
                lineAsSeen(line), [&] { refusal = lockDraftLine(line, self); }, self))
            return changed;
        if (refusal)
            return refusal;
        // The line's objects must go before the check, because TOBJETOS is itself in
        // lineReferences() and would block the deletion. If another table then refuses,
        // allOrNothing takes this removal back.
        pborratobjetos(line);
        for (const LineReference& reference : lineReferences()) {
            if (reference.refersTo(line))
                return recordError(ErrorCode::LineInUse, self, lineContext(line) + ": " + reference.label);
        }
        removeWhere(TLINEAS, ofLine(TLINEAS, line));
        return 0;
    });
}

} // namespace talmira
