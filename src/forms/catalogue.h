#pragma once

// The simplest picker and editor: over a table of numbers and names.

#include "forms/rules/level.h"
#include "forms/screen.h"

namespace talmira {

struct CatalogueEditor {
    ScreenInfo info;
    /// The columns that refer to a row, and what its delete refusal calls each.
    std::vector<std::pair<Term, QString>> usedBy = {};
    std::vector<std::pair<QString, Term>> moreFields = {};
    /// What follows another station's lock, change or removal of the row being edited: each editor says it.
    std::optional<AfterConflict> afterConflict = {};
};

/// With an editor, the user can also add, rename and delete rows. Leaving the picker leaves `chosen` as it
/// was.
void pickFromCatalogue(ScreenInfo info, const Column<int>& number, const Column<QString>& name, int& chosen,
                       const std::optional<CatalogueEditor>& editor = {});

} // namespace talmira
