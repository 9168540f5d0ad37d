#pragma once

namespace talmira {

/// Shows the current error in a modal window.
void werror();

} // namespace talmira
