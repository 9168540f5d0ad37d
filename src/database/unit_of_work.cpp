#include "database/unit_of_work.h"

#include "database/connection.h"
#include "database/engines/driver.h"
#include "database/engines/session_dialect.h"
#include "database/server_link.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

namespace talmira {

UnitOfWork::UnitOfWork(ServerLink& link, const Dialect& dialect) : m_link(link), m_dialect(dialect) {}

UnitOfWork::~UnitOfWork() = default;

std::vector<Statement> UnitOfWork::before(Statement::Effect effect, bool takesSteps)
{
    // A unit held while its user works would otherwise keep, besides its own rows, a share lock on every
    // table that was read before it began to write, and an administrator's change of such a table would
    // wait for it. Under read committed no statement relies on an earlier one's snapshot; free text, which
    // may go on with a cursor that the reads opened, is left as it is.
    const bool writesOrLocks = effect == Statement::Effect::Writes || effect == Statement::Effect::Locks;
    if (!writesOrLocks || !m_hasRead || !isIdle())
        return {};
    const QStringList again = m_dialect.transactionAgain();
    if (!takesSteps || again.isEmpty() || m_link.isAwaiting() || !m_link.isOpen() || !m_link.openedHere()) {
        endReads();
        return {};
    }
    m_hasRead = false;
    std::vector<Statement> steps;
    for (const QString& text : again)
        steps.push_back({.text = text, .kind = Statement::Kind::Step});
    return steps;
}

void UnitOfWork::after(Statement::Effect effect, bool wrote, Outcome outcome)
{
    const bool isSqlite = m_link.settings().engine == Engine::Sqlite;
    // Even a refused write may leave SQLite's file reserved. On a server, one that another station's lock
    // refused took nothing: a station that waits to try it again holds only what it held before.
    if (effect != Statement::Effect::Reads && (isSqlite || outcome != Outcome::Locked)) {
        m_hasLocked = true;
        m_hasWritten |= wrote;
    }
    m_holdsRows |= (effect == Statement::Effect::Writes || effect == Statement::Effect::Locks)
                   && (isSqlite || outcome != Outcome::Locked);
    // SQLite begins a transaction for a write only.
    if (!isSqlite) {
        m_hasRead = true;
        if (isIdle())
            endReadsSoon();
    }
}

void UnitOfWork::endReadsSoon()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    if (!m_readsEnder) {
        m_readsEnder = std::make_unique<QTimer>();
        m_readsEnder->setSingleShot(true);
        m_readsEnder->setInterval(0);
        QObject::connect(m_readsEnder.get(), &QTimer::timeout, [this] { endReads(); });
    }
    if (!m_readsEnder->isActive())
        m_readsEnder->start();
}

void UnitOfWork::endReads()
{
    // While an answer is awaited the statement under way ends its turn with another call. A process forked
    // from the one that opened the link shares it, and leaves it to that one.
    if (!m_hasRead || !isIdle() || m_link.isAwaiting() || !m_link.isOpen() || !m_link.openedHere())
        return;
    m_hasRead = false;
    if (m_link.run([](Driver& driver) { return driver.endTransaction(false); }).outcome == Outcome::Lost)
        m_link.drop(); // nothing was pending; the next statement opens the link again
}

void UnitOfWork::forget()
{
    m_hasWritten = m_hasLocked = m_hasRead = m_holdsRows = false;
    ++m_number;
}

bool UnitOfWork::goneWithLink(bool hadWork)
{
    m_link.drop();
    forget();
    m_lost += hadWork;
    return m_link.tryOpen();
}

void UnitOfWork::undoneByServer(bool hadWork)
{
    forget();
    m_lost += hadWork;
}

void UnitOfWork::end(bool commit)
{
    // Whatever the driver answers, the transaction is over.
    const auto over = qScopeGuard([this] { forget(); });
    m_unsettled.reset();
    if (!m_link.isOpen()) // the transaction went with the link, and whoever had work in it has been told
        return;
    const bool hadWork = !isIdle();
    const bool mayBeLost = commit && hadWork;
    // What the server will know the transaction by, should the answer to its COMMIT be lost.
    std::vector<Value> ours;
    if (const QString identify = m_dialect.session().transactionIdentity();
        mayBeLost && !identify.isEmpty()) {
        const Result identity = m_link.run([identify](Driver& driver) {
            return driver.run({.text = identify,
                               .effect = Statement::Effect::Reads,
                               .columns = {digits(18), digits(10), digits(18)}});
        });
        if (identity.outcome == Outcome::Lost)
            throwLost(identity, true, goneWithLink(true), When::Committing);
        if (identity.succeeded() && !identity.rows.empty())
            ours = identity.rows.front();
    }
    const Result result = m_link.run([commit](Driver& driver) { return driver.endTransaction(commit); });
    if (result.outcome == Outcome::Undone) {
        m_lost += hadWork;
        throwLost(result, hadWork, true, When::Undone);
    }
    if (result.outcome == Outcome::Lost) {
        if (mayBeLost)
            return settleLostCommit(result, ours);
        goneWithLink(hadWork);
        return;
    }
    if (commit && !result.succeeded())
        m_link.run([](Driver& driver) { return driver.endTransaction(false); });
    if (!result.succeeded())
        throw DatabaseError(result);
}

void UnitOfWork::settleLostCommit(const Result& failure, const std::vector<Value>& ours)
{
    const bool relinked = goneWithLink(false);
    const CommitFate fate = ours.empty() ? CommitFate::Untellable
                            : relinked   ? storedOrNot(ours)
                                         : CommitFate::Unknown;
    if (fate == CommitFate::Stored)
        return; // only its answer was lost
    ++m_lost;
    if (fate == CommitFate::NotStored)
        throwLost(failure, true, m_link.isOpen(), When::Committing);
    m_unsettled = UnsettledCommit{ours}; // where the server can never tell, asking again says so
    throwLost(failure, true, m_link.isOpen(), When::CommitUnknown);
}

CommitFate UnitOfWork::fateOf(const UnsettledCommit& commit)
{
    if (commit.identity.empty())
        return CommitFate::Untellable;
    if (!isIdle() || m_link.isAwaiting() || !m_link.openedHere())
        return CommitFate::Unknown;
    if (!m_link.isOpen() && !m_link.tryOpen())
        return CommitFate::Unknown;
    // What the question leaves of a transaction is a read's: this unit's own reads end with it.
    m_hasRead = false;
    return storedOrNot(commit.identity);
}

CommitFate UnitOfWork::storedOrNot(const std::vector<Value>& ours)
{
    const Dialect& dialect = m_dialect;
    const QDeadlineTimer patience(std::chrono::seconds(10));
    bool ended = false;
    const auto told = [this](CommitFate fate) {
        if (m_link.isOpen()
            && m_link.run([](Driver& driver) { return driver.endTransaction(false); }).outcome
                   == Outcome::Lost)
            goneWithLink(false);
        return fate;
    };
    for (;;) {
        const Result status = m_link.run([&dialect, id = ours.at(0)](Driver& driver) {
            return driver.run({.text = dialect.session().transactionStatus(),
                               .parameters = {id},
                               .effect = Statement::Effect::Reads,
                               .columns = {chars(20)}});
        });
        if (status.outcome == Outcome::Lost) {
            goneWithLink(false);
            return CommitFate::Unknown;
        }
        if (!status.succeeded())
            return told(CommitFate::Unknown);
        // Null once the server has forgotten the transaction, long after.
        const QString said = status.rows.empty() ? QString() : status.rows.front().front().toText().trimmed();
        if (said == u"committed")
            return told(CommitFate::Stored);
        if (said == u"aborted")
            return told(CommitFate::NotStored);
        if (said != u"in progress")
            return told(CommitFate::Untellable);
        if (patience.hasExpired())
            return told(CommitFate::Unknown);
        // The old session still holds the transaction, its COMMIT perhaps still on the way. Ended, it takes
        // the transaction with it, unless the COMMIT gets there first; either way the server can then tell.
        // A session of the same number that began later is another station's, and is left alone.
        if (!std::exchange(ended, true)) {
            m_link.run([&dialect, session = ours.at(1), began = ours.at(2)](Driver& driver) {
                const Result result = driver.run({dialect.session().endSession(),
                                                  {session, began},
                                                  Statement::Effect::Reads,
                                                  {digits(1)}});
                driver.endTransaction(false);
                return result;
            });
        }
        QThread::msleep(50);
    }
}

void UnitOfWork::throwLost(const Result& failure, bool hadWork, bool relinked, When when)
{
    if (when == When::Undone) {
        Result told = failure;
        told.lead = QString("El servidor de la base de datos deshizo la transacción para salir de un bloqueo "
                            "mutuo con otro usuario")
                    + (hadWork ? ": no se guardó lo que estaba sin confirmar."
                               : ", sin nada pendiente de confirmar: no se hizo lo pedido.")
                    + " La conexión sigue abierta: puede hacerlo de nuevo.";
        throw DatabaseError(told);
    }
    QString text =
        when == When::CommitUnknown
            ? "Se perdió la conexión con el servidor de la base de datos al confirmar, y el servidor "
              "no puede decir si se guardó lo que estaba sin confirmar: compruebe lo guardado antes "
              "de hacerlo de nuevo."
        : when == When::Committing
            ? "Se perdió la conexión con el servidor de la base de datos al confirmar: no se guardó lo "
              "que estaba sin confirmar."
        : hadWork ? "Se perdió la conexión con el servidor de la base de datos: no se guardó lo que "
                    "estaba sin confirmar."
                  // What the user last saved was stored: a word of loss must not seem to speak of it.
                  : "Se perdió la conexión con el servidor de la base de datos, sin nada pendiente de "
                    "confirmar: no se hizo lo pedido.";
    text += !relinked ? " El servidor no responde; el programa volverá a conectar en cuanto responda."
            : when == When::CommitUnknown ? " La conexión ya está restablecida."
                                          : " La conexión ya está restablecida: puede hacerlo de nuevo.";
    Result told = failure;
    told.lead = text;
    throw DatabaseError(told);
}

Savepoint::Savepoint()
    : m_connection(database()),
      m_unit(m_connection.unit()),
      m_unitNumber(m_unit.number()),
      m_hadWritten(m_unit.hasWritten())
{
    if (m_unit.isIdle())
        return;
    m_name = QString("step%1").arg(m_connection.statementsSent());
    m_connection.execute({.text = m_connection.dialect().savepoint(m_name), .kind = Statement::Kind::Step});
    m_unit.m_hasWritten = m_hadWritten;
}

Savepoint::~Savepoint()
{
    try {
        undo();
    } catch (const DatabaseError& failure) {
        // Usually on the way out of another failure, which is the one to report.
        qWarning("%s", failure.what());
    }
}

void Savepoint::keep()
{
    if (std::exchange(m_settled, true) || m_name.isEmpty() || m_unitNumber != m_unit.number())
        return;
    const QString release = m_connection.dialect().release(m_name);
    if (release.isEmpty())
        return;
    const bool hasWritten = m_unit.hasWritten();
    m_connection.execute({.text = release, .kind = Statement::Kind::Step});
    m_unit.m_hasWritten = hasWritten;
}

void Savepoint::undo()
{
    if (std::exchange(m_settled, true))
        return;
    if (m_name.isEmpty() || m_unitNumber != m_unit.number())
        return m_connection.rollback();

    const Result result =
        m_connection.send({.text = m_connection.dialect().rollbackTo(m_name), .kind = Statement::Kind::Step});
    if (!result.succeeded()) {
        m_connection.rollback();
        throw DatabaseError(result);
    }
    m_unit.m_hasWritten = m_hadWritten;
}

} // namespace talmira
