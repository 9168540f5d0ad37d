#include "database/tables/specifications.h"
#include "forms/rules/record_form.h"
#include "specifications/transactions.h"

namespace talmira {

RecordForm& showSpecification(RecordForm& specification)
{
    specification.key("Especificación", ESPEC.SpecNro);
    specification.echo(ESPEC.specDes);
    specification.fixKey();
    specification.confirmOnOpening();
    specification.withoutMoves();
    // A new number takes no lock of its own: on SQLite, where a station with work pending holds the whole
    // file, the insert would only wait. It is turned away at once, as a held row is.
    specification.beforeWrite([&specification] {
        if (specification.mode() == Mode::Insert)
            refuseIf(tryLock(ESPEC, specification.key()).outcome == Outcome::Locked,
                     "ESPEC reservado por otro");
    });
    // Nothing would be left to show once it is gone.
    specification.afterwards({.insert = Then::Stay, .update = Then::Stay, .erase = Then::Close});
    return specification;
}

} // namespace talmira
