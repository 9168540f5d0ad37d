/*
 * Copies a template under a new code, as one unit over its rows in PLANTILL, PLALIN and PLAPAR,
 * after checking that the model exists and the new code is free.
 */
#include "database/query.h"
#include "database/tables/templates.h"
#include "runtime/errors/errors.h"
#include "templates/programs.h"

namespace talmira {

namespace {

const DaxProgram self("PcopiaPlantilla", "Copia una plantilla");

/// Every row of a template's table, under the new code.
template <typename T>
void copyRows(const T& table, const QString& model, const QString& code)
{
    // Just the code changes; the other columns stay as they are, so copied lines and parameters
    // still match by their numbers.
    for (Row row : from(table).where(table.TempCod == model).all())
        insert(table, row.set(table.TempCod, code));
}

} // namespace

void pcopiaplantilla(const QString& model, const QString& code, int& error)
{
    const QString context = QString("Modelo:    %1\nNueva:     %2").arg(model.trimmed(), code.trimmed());
    error = commitOrRollBack([&] {
        if (!from(PLANTILL).where(PLANTILL.TempCod == model).exists())
            return recordError(ErrorCode::TemplateNotFound, self, context);
        // The two codes are compared without outer blanks, so "ABC" and "ABC  " count as the same
        // template and are refused as taken.
        if (model.trimmed() == code.trimmed() || from(PLANTILL).where(PLANTILL.TempCod == code).exists())
            return recordError(ErrorCode::TemplateTaken, self, context);
        copyRows(PLANTILL, model, code);
        copyRows(PLALIN, model, code);
        copyRows(PLAPAR, model, code);
        return 0;
    });
}

} // namespace talmira
