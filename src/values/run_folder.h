#pragma once

#include <QString>

namespace talmira {

// What a run of the program writes for itself alone, such as its driver list and the reports that it hands
// to a viewer, stays in a folder of its own in the user's runtime folder, with a lock that names the run. The
// folder goes at the run's end and, with `removeRunFolderOnTerm`, on SIGTERM; after a kill or a crash, the
// next run removes it.

/// The run's folder, private to its user; made at the first call, which first removes the folders of runs
/// that have ended.
QString runFolder();
/// Removes the folders of runs that have ended, whose lock no process holds any longer; never a link, nor
/// what one points at, nor a folder that is not the user's.
void removeEndedRunFolders();
/// Removes the run's folder, if it was made; a later `runFolder` makes another.
void removeRunFolder();
/// From now on SIGTERM removes the run's folder before it ends the program as it would have. Called before
/// any other thread starts, so that the signal reaches the one thread that waits for it.
void removeRunFolderOnTerm();

} // namespace talmira
