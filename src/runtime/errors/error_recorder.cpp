/*
 * Turns a bare error code into the current error. pseterror looks the code up in a constant table
 * for its Spanish text and level, and passes them with the program and the context to xseterror,
 * which replaces the earlier error. A code without a row is still recorded, under a general
 * sentence that contains its number. Nothing is shown or logged at this point; perror does that
 * afterwards.
 */
#include "runtime/errors/error_recorder.h"

#include "runtime/errors/current_error.h"
#include "runtime/errors/error_codes.h"

#include <algorithm>

namespace talmira {

namespace {

// One row of the table. It has a plain pointer to a string literal, which lasts as long as the
// program, so that the whole array can be constexpr.
struct KnownError {
    int code;
    // Decoded as UTF-8 when pseterror turns it into a QString, so the accented letters must be
    // compiled as UTF-8.
    const char* text;
    // A row that gives just a code and a text takes User; the three unknown types of product,
    // specification and operation give Program.
    ErrorLevel level = ErrorLevel::User;
};

// Each name in ErrorCode has a row. A new code needs one too, or the user sees its number instead
// of an explanation. The order of the rows is free, but a second row for the same code would never
// be reached.
constexpr KnownError knownErrors[] = {
    {ErrorCode::OrderNotProgrammable, "La orden no se puede programar: no está en borrador."},
    {ErrorCode::OrderNotActive, "La orden no está programada ni en curso."},
    {ErrorCode::OrderHasPendingLines, "La orden tiene líneas pendientes de cumplir."},
    {ErrorCode::OrderNotDraft, "Sólo se puede eliminar una orden que está en borrador."},
    {ErrorCode::OrderHasStartedLines, "La orden tiene líneas en curso o terminadas."},
    {ErrorCode::FulfilmentInFuture, "La fecha y hora de cumplimiento no puede ser posterior a la actual."},
    {ErrorCode::OrderNotFound, "No existe la orden de trabajo."},
    {ErrorCode::OrderNotCreated, "No se pudo crear la orden de trabajo."},
    {ErrorCode::LineNotFound, "No existe la línea de trabajo."},
    {ErrorCode::LineNotPending, "La línea de trabajo no está programada ni en curso."},
    {ErrorCode::LineNotDraft, "La línea de trabajo ya no está en borrador."},
    {ErrorCode::LineInUse, "Hay información que depende de la línea de trabajo."},
    {ErrorCode::LineIncomplete, "Falta el origen o el destino de la línea de trabajo."},
    {ErrorCode::TooManyLines, "Una orden no puede tener más de 999 líneas."},
    {ErrorCode::OrderInterrupted, "El proceso fue cancelado: la orden quedó como estaba."},
    {ErrorCode::ChangedElsewhere,
     "Otro usuario modificó los datos mientras se esperaba por ellos: no se hizo nada."},
    {ErrorCode::WrongPlace, "El lugar indicado no sirve para esta operación."},
    {ErrorCode::LotNotThere, "El lote no está en el recipiente indicado."},
    {ErrorCode::WrongQuantity, "La cantidad indicada no es válida."},
    {ErrorCode::NotEnoughWine, "La cantidad supera la existencia."},
    {ErrorCode::OverCapacity, "La cantidad supera la capacidad del recipiente."},
    {ErrorCode::ContainerTaken, "El recipiente está ocupado por otro lote."},
    {ErrorCode::UnitsDoNotConvert, "No se puede convertir entre las unidades de medida."},
    {ErrorCode::LocationTaken, "No hay una ubicación libre en el destino."},
    {ErrorCode::LaterMoves, "Hay acciones posteriores sobre los lotes o las vasijas de la orden."},
    {ErrorCode::NoMapCode, "No hay un código de mapa para el objeto."},
    {ErrorCode::UnknownProduct, "No existe el producto."},
    {ErrorCode::SampleNotFound, "No existe la muestra."},
    {ErrorCode::SampleCancelled, "La muestra está anulada."},
    {ErrorCode::SampleFurtherOn, "La muestra ya está en ese estado o en uno posterior."},
    {ErrorCode::SampleLineNotFound, "La muestra no tiene ese análisis."},
    {ErrorCode::LineNotAdvanced, "La línea de la orden no se puede avanzar."},
    {ErrorCode::TemplateOperationMismatch,
     "La operación no existe o no es del tipo que pide el comando de la plantilla."},
    {ErrorCode::TemplateParameterMismatch, "Un parámetro de la plantilla no es del tipo esperado."},
    {ErrorCode::TemplateUnbalanced, "Las estructuras de la plantilla no están bien cerradas."},
    {ErrorCode::TemplateParameterMissing, "Falta un parámetro obligatorio en una línea de la plantilla."},
    {ErrorCode::TemplateNotFound, "No existe la plantilla."},
    {ErrorCode::TemplateUnknownCommand, "Una línea de la plantilla tiene un comando desconocido."},
    {ErrorCode::TemplateNotRunnable, "La plantilla no se puede llevar a una orden de trabajo."},
    {ErrorCode::TemplateTaken, "Ya existe una plantilla con ese código."},
    {ErrorCode::UnknownProductType, "No existe el tipo de producto.", ErrorLevel::Program},
    {ErrorCode::UnknownSpecificationType, "No existe el tipo de especificación.", ErrorLevel::Program},
    {ErrorCode::UnknownOperationType, "No existe el tipo de operación.", ErrorLevel::Program},
    {ErrorCode::NoDefaultMovementTypes, "No hay tipos de movimiento por defecto definidos."},
    {ErrorCode::PartBeingEdited, "El parte de trabajo está abierto en otro puesto."},
    {ErrorCode::PartLockLost, "Otro puesto tomó el parte de trabajo mientras se editaba."},
    {ErrorCode::FormulaFailed, "No se pudo calcular la fórmula de la dosis."},
    {ErrorCode::PartNoLongerDraft,
     "El parte de trabajo ya no está en borrador: otro puesto lo cumplió o lo anuló."},
};

} // namespace

// Success is not filtered out: 0 has no row and would be recorded as "Se produjo el error 0.", so
// call this after a failure only.
void pseterror(int code, const QString& program, const QString& description, const QString& context)
{
    // Compares the code of each row in turn. 236 stops at the row of OrderNotDraft and takes its
    // text at User level; 999 runs to the end and becomes "Se produjo el error 999." at Program
    // level.
    const auto* known = std::ranges::find(knownErrors, code, &KnownError::code);
    if (known != std::end(knownErrors))
        xseterror(code, known->text, program, description, context, known->level);
    else
        xseterror(code, QString("Se produjo el error %1.").arg(code), program, description, context,
                  ErrorLevel::Program);
}

} // namespace talmira
