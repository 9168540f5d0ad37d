#pragma once

#include "database/engines/dialect.h"

#include <memory>
#include <optional>

class QTimer;

namespace talmira {

class Connection;
class ServerLink;

/// A COMMIT whose answer the link lost before the server could say what became of it: what the server
/// knows its transaction by, to be asked again.
struct UnsettledCommit {
    std::vector<Value> identity;
};

/// What the server says became of a COMMIT whose answer was lost.
enum class CommitFate {
    Stored,
    NotStored,
    Unknown,   ///< Not yet: the server does not answer, or its old session still holds the transaction.
    Untellable ///< Never: the server cannot tell, or no longer knows.
};

/// The transaction under way on a link: what it wrote, locked and read, how it ends, and what it was known
/// by on the server should the answer to its COMMIT be lost. The link itself, its driver and its waits, is
/// the link's.
///
/// On a server, reads alone open a transaction too, which holds a snapshot and share locks on what it read:
/// the server cannot clean up behind it, and a change of the schema waits for it. So a transaction that holds
/// nothing but reads is ended once the program is back in its event loop, about to wait for the user, and
/// before the first statement that writes or locks: a unit of work that stays open while its user works
/// holds only what it wrote or locked. One with writes or update locks in it stays, for whoever made them
/// commits or undoes it.
class UnitOfWork {
public:
    UnitOfWork(ServerLink& link, const Dialect& dialect);
    UnitOfWork(const UnitOfWork&) = delete;
    ~UnitOfWork();

    bool hasWritten() const { return m_hasWritten; }
    /// Neither writes nor update locks are held.
    bool isIdle() const { return !m_hasWritten && !m_hasLocked; }
    /// A statement of the program's own has written or locked rows: free text, which may leave a cursor or a
    /// setting for what follows it, does not count.
    bool holdsRows() const { return m_holdsRows; }
    /// Changes each time a transaction ends, however it ends.
    qint64 number() const { return m_number; }
    /// How many transactions with writes or locks in them went with a broken link, or were undone by the
    /// server; one whose COMMIT may have been stored counts among them, for its work is no longer pending.
    qint64 lost() const { return m_lost; }
    /// The COMMIT of the last `end` whose answer was lost, where the server could not tell whether it stored
    /// it; empty after any other end.
    const std::optional<UnsettledCommit>& unsettledCommit() const { return m_unsettled; }
    /// Asks the server what became of such a COMMIT, on the link open now or on a new one. Nothing is
    /// asked while this unit holds writes or locks, which a question of its own must not end.
    CommitFate fateOf(const UnsettledCommit& commit);

    /// Before a statement that counts in the transaction: one that writes or locks, where nothing but reads
    /// is held, first ends the reads' transaction. Where the statement `takesSteps` and the engine lets the
    /// end of a transaction go ahead of another statement in its text, that end is given, for that text, and
    /// is taken as done.
    std::vector<Statement> before(Statement::Effect effect, bool takesSteps);
    /// After it: what it did. `wrote` is whether it changed rows, and `outcome` how it ended.
    void after(Statement::Effect effect, bool wrote, Outcome outcome);
    /// Ends a transaction on a server that holds nothing but reads. Nothing happens while an answer is
    /// awaited, and nothing is told: a link found broken is opened again by the next statement.
    void endReads();

    /// Commits or undoes what is pending. A COMMIT whose answer is lost is looked up on a new link: it
    /// returns if the server stored it, and otherwise throws saying what is known.
    void end(bool commit);
    /// The link broke under a statement: the transaction is gone, and with it what was pending. Tries to
    /// open a new link, and tells whether one is open.
    bool goneWithLink(bool hadWork);
    /// The server undid the transaction under a statement, the link holding: what was pending is gone.
    void undoneByServer(bool hadWork);
    /// `Undone`: the server undid the transaction, and the link holds.
    enum class When { Running, Committing, CommitUnknown, Undone };
    /// Says that the link was lost, or the transaction undone, and what went with it.
    [[noreturn]] static void throwLost(const Result& failure, bool hadWork, bool relinked,
                                       When when = When::Running);

private:
    friend class Savepoint;
    /// A transaction of reads alone is ended as soon as the window's event loop runs.
    void endReadsSoon();
    void forget();
    void settleLostCommit(const Result& failure, const std::vector<Value>& ours);
    /// On a link that is open and holds nothing: asks, and ends the reads' transaction of the question.
    CommitFate storedOrNot(const std::vector<Value>& ours);

    ServerLink& m_link;
    const Dialect& m_dialect;
    bool m_hasWritten = false;
    bool m_hasLocked = false;
    bool m_hasRead = false;
    bool m_holdsRows = false;             ///< A statement ran on the server since its transaction began.
    std::unique_ptr<QTimer> m_readsEnder; ///< Made on the window's thread by the first read that needs it.
    qint64 m_number = 0;
    qint64 m_lost = 0;
    std::optional<UnsettledCommit> m_unsettled;
};

/// Undoes, when it goes out of scope without `keep`, what was written and locked since it was made (or since
/// the last commit, if there was one in between). Earlier pending work stays.
class Savepoint {
public:
    Savepoint();
    Savepoint(const Savepoint&) = delete;
    ~Savepoint();

    /// The work since the savepoint stays, part of the transaction around it. The savepoint is released: a
    /// server keeps every savepoint that is not, and a long batch of steps would make each statement slower
    /// than the last.
    void keep();
    void undo();

private:
    Connection& m_connection;
    UnitOfWork& m_unit;
    QString m_name; ///< Empty when there was no earlier work to protect.
    qint64 m_unitNumber;
    bool m_hadWritten;
    bool m_settled = false;
};

} // namespace talmira
