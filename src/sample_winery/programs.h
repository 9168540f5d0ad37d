#pragma once

// A small winery to try the program on (--sample), and to take the gallery's pictures of.

namespace talmira {

/// Fills a database that has no data of its own yet, and commits. What the areas add, they add as the
/// session's user of its company, which the caller prepares (`pambusuario`).
void fillSampleWinery();

} // namespace talmira
