#pragma once

#include <QString>

namespace talmira {

/// What a server tells of a session and its transaction, so that a connection whose link was lost can learn
/// what became of its work and end what the lost session still holds.
class SessionDialect {
public:
    virtual ~SessionDialect() = default;

    /// Gives the transaction under way, the server's number for the session and when that session began, as
    /// values for the two statements below; empty where the server cannot tell later what became of a
    /// transaction.
    virtual QString transactionIdentity() const { return {}; }
    /// Of the transaction given as the one parameter: "committed", "aborted" or "in progress"; empty when
    /// the server no longer knows.
    virtual QString transactionStatus() const { return {}; }
    /// Ends the session given by its number and its beginning, and with it its transaction. A server gives a
    /// number again to a later session, which the beginning tells apart and leaves alone.
    virtual QString endSession() const { return {}; }
    /// Gives the session's number and its beginning, for `endSession`; empty where it has none.
    virtual QString sessionIdentity() const { return {}; }
};

} // namespace talmira
