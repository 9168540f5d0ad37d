#pragma once

// An action that may wait for rows another station holds acts on what its user saw of them, or not at all.
//
// The rows that the action depends on are read before it takes a lock, so that nothing is waited for yet and
// what is read is what the station had before the action began. The action then takes its locks in its own
// order, waiting for another station as it must, and what it finds once it holds them is held against what
// was read. Work that another station stored in the meantime, a row added, removed or changed in any column,
// is told as a confirm tells it, "<TABLE> fue modificada.", and the action is not done: the same action,
// started again on what is now shown, meets no refusal.

#include "database/query.h"

#include <functional>
#include <optional>

namespace talmira {

/// Rows of one table that an action depends on.
struct ActedOn {
    const Table& table;
    Condition where;
};

class RowsAsSeen {
public:
    /// Reads the rows as they are stored now. Read before any lock of the action is taken.
    explicit RowsAsSeen(std::vector<ActedOn> rows);

    /// Runs `lock`, which takes the action's locks and may wait for another station, and then compares: the
    /// refusal for the first table whose rows are no longer as read, or nothing when the action may go on.
    /// The locks are the caller's to keep or undo.
    std::optional<QString> lockUnchanged(const std::function<void()>& lock) const;

private:
    struct Seen {
        const Table* table;
        Condition where;
        std::vector<std::vector<Value>> rows;
    };
    static std::vector<std::vector<Value>> read(const Table& table, const Condition& where);

    std::vector<Seen> m_seen;
};

/// Before an action that a screen chose by what a row showed: the columns of `shown` held against the row as
/// committed now. The refusal when another station has changed or removed the row since it was shown, nothing
/// when the action may go on. It locks nothing and waits for nothing: the action's own locks do that, and
/// `RowsAsSeen` then tells what came meanwhile.
std::optional<QString> changedSinceListed(const Table& table, const Key& key, const Row& shown);

/// The message of a refusal after another station's change.
QString changedElsewhere(const Table& table);

} // namespace talmira
