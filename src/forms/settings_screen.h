#pragma once

#include "forms/transaction.h"

namespace talmira {

/// A screen over a settings table of a single row, whose key is fixed at 0 and never shown: it opens on that
/// row, or on a new one with its defaults while there is none; each save writes the whole row, checked
/// against what was read in every column, is committed at once and leaves the screen on the stored row. The
/// row is never deleted, and the moves only take the cursor back to the first field. Declare the fields and
/// their pages, and `run`.
class SettingsScreen : public Transaction {
public:
    SettingsScreen(ScreenInfo info, const Table& table, const QString& deleteRefusal);

    /// The moves, and "Elegir", as `movesCopyValues` has them, in place of only taking the cursor back to the
    /// first field.
    void movesCopyingValues() { movesCopyValues(); }
    /// While row 0 is missing, a new one starts from the stored row of the lowest key above it: the values
    /// that it holds stay, and only those that are empty (blank, or 0) take the defaults. Without any such
    /// row it starts from the defaults alone. Declared before the screen's own `onNew`, which then sees
    /// those values.
    void newRowFromLowestStored();

    void run();
};

} // namespace talmira
