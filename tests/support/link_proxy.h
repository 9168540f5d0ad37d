#pragma once

#include "database/settings.h"

#include <QStringList>

#include <chrono>
#include <memory>

namespace talmira {

/// A TCP link between the program and the test server that a test can cut or silence, as a real network
/// does: it passes every byte on until it is told otherwise.
class LinkProxy {
public:
    /// Listens on a port of loopback of its own, and passes each link on to the server of `server`.
    explicit LinkProxy(const DatabaseSettings& server);
    LinkProxy(const LinkProxy&) = delete;
    ~LinkProxy();

    /// The same settings, over the proxy.
    DatabaseSettings settings() const;

    /// Holds back every byte, both ways, on the links there are and those still to come, as a network that
    /// goes silent; the links stay open.
    void pause();
    /// Lets the bytes held back go on; after `silence`, the station has its own patience again.
    void resume();
    /// As `pause`, for a station that waits `patience` for each answer, with no user who gives the wait up.
    void silence(std::chrono::milliseconds patience = std::chrono::seconds(1));
    /// As `resume`, for the links still to come: those there are stay silent, as a path through the network
    /// that never comes back, whose sessions the server keeps until something ends them.
    void resumeNewLinks();

    enum class Cut {
        BeforeCommit, ///< The COMMIT never reaches the server, whose session is left waiting for more.
        AfterCommit   ///< It reaches the server, and the server's answer is dropped.
    };
    /// Each byte reaches the other side `delay` after it was sent, both ways, as over a network between
    /// two buildings; the bytes keep their order.
    void delay(std::chrono::milliseconds delay);
    /// What the program sent to a PostgreSQL server, on all links, since the proxy began or last
    /// `countAfresh`.
    struct Traffic {
        /// How many times the program sent something after the server had answered: each a round trip
        /// over a network that delays.
        int roundTrips = 0;
        /// Run by the program, prepared or as text; savepoints, and the other steps of a transaction that go
        /// in the text of a statement, left out.
        int statements = 0;
        int distinctStatements = 0; ///< Of those, the ones not run before with the same values.
        /// What the program sent as text, its values written in it, without what the driver sends before
        /// each statement: a savepoint, or where there is no transaction, its beginning.
        QStringList texts;
    };
    Traffic traffic() const;
    void countAfresh();

    /// Cuts the link from the program's side at the next COMMIT that it sends.
    void cutAtCommit(Cut cut);
    /// While on, a new link is cut as it comes, as a server that is down.
    void refuseNewLinks(bool refusing);

    enum class NewLinks { Pass, Fail };
    /// Holds back the next COMMIT that the program sends, and every byte of its link after it, both ways: a
    /// link that goes silent just as it commits, whose session the server keeps with the transaction in it.
    /// Meanwhile new links pass, or fail as with a server that is down. Until the COMMIT is let go or
    /// dropped, the station waits `patience` for each answer, with no user who gives the wait up.
    void holdCommit(NewLinks newLinks, std::chrono::milliseconds patience = std::chrono::seconds(1));
    /// The COMMIT held goes on to the server, and the call returns once the server has answered it: the
    /// transaction is stored, and the answer is dropped with the link. New links pass.
    void releaseCommit();
    /// The COMMIT held never reaches the server: its link is cut on both sides, and the server undoes the
    /// transaction. New links pass.
    void dropCommit();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace talmira
