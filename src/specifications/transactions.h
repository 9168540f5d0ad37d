#pragma once

// What the screens of this area share among themselves.

#include <QString>

namespace talmira {

class RecordForm;

/// Who ends the transaction in which a screen writes.
enum class Commit { OnClosing, ByCaller };

/// The stage-operation editor. Called from the stage editor it writes into that editor's transaction.
void editStageOperations(int& specification, QString& stage, Commit commit);
/// The copy of a stage's lines.
void copyStageLines(int& specification, QString& stage, Commit commit);

/// The specification at the top of both editors: shown, never typed, and written (inserted, or locked and
/// written again) as the screen opens. Its fields come first on the screen.
RecordForm& showSpecification(RecordForm& specification);

/// The operation types that the operation picker offers for a type of specification.
QString operationTypesFor(const QString& specificationType);

} // namespace talmira
