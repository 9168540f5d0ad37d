#pragma once

// The help file APPHLP.CHM of the current folder.

namespace talmira {

bool hasHelpFile();
/// Opens it at a topic (0: the contents) in a viewer that takes one, or else at its contents in whatever the
/// desktop has for it. False when nothing can open it.
bool openHelpTopic(int topic);

} // namespace talmira
