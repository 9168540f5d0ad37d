/*
 * Opens the stage-operation editor within the caller's transaction, passing an empty stage when
 * the given one is not stored.
 */
#include "database/query.h"
#include "database/tables/specifications.h"
#include "specifications/programs.h"
#include "specifications/transactions.h"

namespace talmira {

void tespanc2(int& specification, QString& stage)
{
    QString stored = find(ESPETAP, {specification, stage}) ? stage : QString();
    editStageOperations(specification, stored, Commit::ByCaller);
}

} // namespace talmira
