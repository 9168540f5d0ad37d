#pragma once

#include <QString>

namespace talmira {

/// The audit trail where a server's administrator keeps it: its lines go in through a call that the
/// administrator hands the program's login with the schema.
class TrailDialect {
public:
    virtual ~TrailDialect() = default;

    /// Adds a line of the trail from its user, station and text, at the first minute free from the server's
    /// clock on; fails with a state that `missingCall` tells where the server's administrator has not handed
    /// the trail over. Empty where the program's login writes the lines itself.
    virtual QString auditLine() const { return {}; }
    virtual bool missingCall(const QString& /*sqlState*/) const { return false; }
};

const TrailDialect& postgreSqlTrail();

} // namespace talmira
