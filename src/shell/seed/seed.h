#pragma once

#include "shell/programs.h"

namespace talmira {

/// The administrator that the settings "admin_user" and "admin_password" name; nothing unless both are given.
std::optional<Credentials> administratorInSettings();

/// Whether the seed has got to its end on this database.
bool seedFinished();
/// Finishes the seed at a start, unless it has got to its end already: a first start that was cut short left
/// it unfinished. False when the administrator is missing and the user leaves without creating one.
bool prepareNewDatabase(bool withSample);

/// The seed with the sample winery, on the sample's own file; the seed is finished only once the sample is
/// filled. A sample that a start left half-made is made again from the start.
void seedSample(const std::optional<Credentials>& credentials);

/// Stores the default menus' missing options, each granted to the administrator.
void seedMenus();
/// Stores a default movement type when there is none.
void pdefaultstmov();
/// Adds the varieties of "variedades.dbf" whose numbers are free.
void pupdatevaried();

} // namespace talmira
