/*
 * Records an error by its code, like runtime/errors/error_recorder.cpp but with a shorter table.
 * Both define talmira::pseterror, so one program can link only one of them. A listed code brings
 * its own text and level, and xseterror makes the result the current error.
 */
#include "runtime/errors/standins/error_recorder.h"

#include "runtime/errors/current_error.h"
#include "runtime/errors/error_codes.h"

#include <algorithm>

namespace talmira {

namespace {

struct KnownError {
    int code;
    const char* text;
    // Applies to the rows that name no level.
    ErrorLevel level = ErrorLevel::User;
};

// The codes 250 to 259, those of samples and those of work parts, 10401 to 10404, have no row
// here. OrderNotFound is thus recorded as "Se produjo el error 250." at Program level.
constexpr KnownError knownErrors[] = {
    {ErrorCode::OrderNotProgrammable, "La orden no se puede programar: no está en borrador."},
    {ErrorCode::OrderNotActive, "La orden no está programada ni en curso."},
    {ErrorCode::OrderHasPendingLines, "La orden tiene líneas pendientes de cumplir."},
    {ErrorCode::OrderNotDraft, "Sólo se puede eliminar una orden que está en borrador."},
    {ErrorCode::OrderHasStartedLines, "La orden tiene líneas en curso o terminadas."},
    {ErrorCode::FulfilmentInFuture, "La fecha y hora de cumplimiento no puede ser posterior a la actual."},
    {ErrorCode::LineNotAdvanced, "La línea de la orden no se puede avanzar."},
    {ErrorCode::TemplateOperationMismatch,
     "La operación no existe o no es del tipo que pide el comando de la plantilla."},
    {ErrorCode::TemplateParameterMismatch, "Un parámetro de la plantilla no es del tipo esperado."},
    {ErrorCode::TemplateUnbalanced, "Las estructuras de la plantilla no están bien cerradas."},
    {ErrorCode::TemplateParameterMissing, "Falta un parámetro obligatorio en una línea de la plantilla."},
    {ErrorCode::TemplateNotFound, "No existe la plantilla."},
    {ErrorCode::UnknownProductType, "No existe el tipo de producto.", ErrorLevel::Program},
    {ErrorCode::UnknownSpecificationType, "No existe el tipo de especificación.", ErrorLevel::Program},
    {ErrorCode::UnknownOperationType, "No existe el tipo de operación.", ErrorLevel::Program},
    {ErrorCode::NoDefaultMovementTypes, "No hay tipos de movimiento por defecto definidos."},
};

} // namespace

void pseterror(int code, const QString& program, const QString& description, const QString& context)
{
    // Gives the first row with this code, or the end of the array, which must be ruled out before
    // the row is read.
    const auto* known = std::ranges::find(knownErrors, code, &KnownError::code);
    if (known != std::end(knownErrors))
        xseterror(code, known->text, program, description, context, known->level);
    else
        xseterror(code, QString("Se produjo el error %1.").arg(code), program, description, context,
                  ErrorLevel::Program);
}

} // namespace talmira
