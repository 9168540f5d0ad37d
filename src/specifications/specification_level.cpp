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
    // Nothing would be left to show once it is gone.
    specification.afterwards({.insert = Then::Stay, .update = Then::Stay, .erase = Then::Close});
    return specification;
}

} // namespace talmira
