/*
 * Answers pexplorarlote by reporting it as not installed, ignoring its arguments.
 */
#include "cellar/programs.h"
#include "forms/program.h"

namespace talmira {

void pexplorarlote(qint64&, QChar)
{
    notInstalled("pexplorarlote");
}

} // namespace talmira
