/*
 * Stands between the program and a PostgreSQL server on the loopback interface, and cuts, holds,
 * delays or counts what passes. One thread, in `State::run`, accepts links, joins each to one of
 * its own to the server and copies the bytes both ways; the test's thread only changes the state
 * that this loop reads again in each round. One mutex covers that state, and is free during
 * `poll`. Faults aimed at a COMMIT are armed beforehand, and the next piece from the program that
 * holds the word uses them up.
 */
#include "support/link_proxy.h"

#include "database/connection.h"

#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace talmira {

namespace {

const QRegularExpression portAttribute("Port=(\\d+)", QRegularExpression::CaseInsensitiveOption);

int listenOnLoopback(int& port)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port left at zero has the system pick a free one, which `getsockname` then tells, so
    // test processes running at once do not compete for a number.
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0
        || listen(listener, 16) != 0
        || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        qFatal("The link proxy could not listen: %s", strerror(errno));
    port = ntohs(address.sin_port);
    return listener;
}

// The server has to listen on this machine's loopback: of its connection string only the port is
// used here. Returns -1 on failure, and `run` then closes the program's side too.
int connectTo(int port)
{
    const int link = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (link >= 0 && connect(link, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return link;
    if (link >= 0)
        close(link);
    return -1;
}

// The -1 left behind lets a side be closed twice: `run` cuts again a pair that `pass` has already
// cut, when the old number might belong to another socket.
void closeIfOpen(int& socket)
{
    if (socket >= 0)
        close(socket);
    socket = -1;
}

} // namespace

struct LinkProxy::State {
    // These four are set before the loop's thread starts and stay the same while it runs, so they
    // are read without the lock.
    DatabaseSettings server;
    int serverPort = 0;
    int port = 0;
    int listener = -1;

    std::mutex lock; // over all below
    bool paused = false;
    bool refusing = false;
    std::optional<Cut> cut;
    std::optional<std::chrono::milliseconds> patience; ///< The station's own, while `silence` shortens it.
    std::optional<NewLinks> holdsNextCommit;
    std::chrono::milliseconds delay{0};
    Traffic traffic;
    std::set<std::string> executed; ///< Each prepared statement run, with its values.

    using Clock = std::chrono::steady_clock;
    struct InFlight {
        Clock::time_point due;
        std::vector<char> bytes;
    };

    // Has no destructor to close its two descriptors: a pair goes through `cutProgramSide` before
    // it is erased, or they would stay open.
    struct Pair {
        int program = -1;
        int server = -1;
        bool dropAnswer = false; ///< Its COMMIT went on: the answer is dropped, and the link cut with it.
        bool silent = false;     ///< Passes nothing, whatever the others do.
        std::vector<char> held;  ///< The COMMIT held back, with what came with it.
        bool answered = true;    ///< The server spoke since the program last did.
        std::deque<InFlight> toServer, toProgram;
    };
    std::vector<Pair> pairs;
    std::vector<int> orphans; ///< Server sides left open after their program's side was cut.

    std::atomic<bool> stopping = false;
    std::thread loop;

    /// Lets the bytes go on, on the links to come and on those there are unless they are to stay silent.
    void letGo(bool existingStaySilent)
    {
        const std::lock_guard hold(lock);
        paused = false;
        for (Pair& pair : pairs)
            pair.silent = existingStaySilent;
        restorePatience();
    }

    /// The station waits again as long as it did before `silence` or `holdCommit`.
    void restorePatience()
    {
        // Taking the value out makes a second call do nothing, so the destructor can call `resume`
        // whether or not anything shortened the patience.
        if (const auto own = std::exchange(patience, std::nullopt)) {
            Connection::setServerPatience(*own);
            Connection::setServerWait({});
        }
    }

    void shortenPatience(std::chrono::milliseconds shorter)
    {
        // Only the first call saves the station's own patience: shortened from 30 s to 2 s and
        // then to 1 s, it still goes back to 30 s.
        if (!patience)
            patience = Connection::serverPatience();
        Connection::setServerPatience(shorter);
        Connection::setServerWait([](bool) { return true; });
    }

    /// The link that holds a COMMIT back, with the links let through again and the station's patience its
    /// own, for a test that lets that COMMIT go or drops it. Under the lock.
    Pair& heldCommit(const char* what)
    {
        refusing = false;
        restorePatience();
        const auto held = std::ranges::find_if(pairs, [](const Pair& pair) { return !pair.held.empty(); });
        if (held == pairs.end())
            qFatal("The link proxy holds no COMMIT to %s.", what);
        return *held;
    }

    void cutProgramSide(Pair& pair, bool keepServerSide)
    {
        closeIfOpen(pair.program);
        // The server sees no hang-up and keeps the session, with its open transaction and locks,
        // until the proxy's destructor closes the orphan.
        if (keepServerSide)
            orphans.push_back(std::exchange(pair.server, -1));
        closeIfOpen(pair.server);
    }

    /// Passes what `from` has on to `to`; false when the link is over.
    bool pass(Pair& pair, bool fromProgram)
    {
        char bytes[65536];
        const ssize_t read = recv(fromProgram ? pair.program : pair.server, bytes, sizeof bytes, 0);
        if (read <= 0)
            return false;
        // The first bytes from the server after the COMMIT went on are taken as its answer. They
        // are thrown away, and the program sees only a closed link.
        if (!fromProgram && pair.dropAnswer) {
            cutProgramSide(pair, false);
            return false;
        }
        // The hold goes before the cut: with both armed, this COMMIT is held and the cut waits for
        // the next one.
        if (fromProgram && holdsNextCommit && memmem(bytes, size_t(read), "COMMIT", 6)) {
            refusing = std::exchange(holdsNextCommit, std::nullopt) == NewLinks::Fail;
            // One held before, which nothing let go, never gets there.
            for (Pair& other : pairs) {
                if (&other != &pair && !other.held.empty()) {
                    other.held.clear();
                    cutProgramSide(other, false);
                }
            }
            pair.held.assign(bytes, bytes + read);
            // A silent pair is neither polled nor sent to, so the program gets no answer on it
            // while the other links go on.
            pair.silent = true;
            return true;
        }
        if (fromProgram && cut && memmem(bytes, size_t(read), "COMMIT", 6)) {
            // `BeforeCommit` drops these bytes with the link. Otherwise they go on below, and the
            // mark on the pair has the answer lost instead.
            if (std::exchange(cut, std::nullopt) == Cut::BeforeCommit) {
                cutProgramSide(pair, true);
                return false;
            }
            pair.dropAnswer = true;
        }
        if (fromProgram) {
            // Adds one only if the server has spoken in between: program, program, server, program
            // makes two round trips. `answered` starts true, so the first piece counts.
            traffic.roundTrips += std::exchange(pair.answered, false);
            count(bytes, size_t(read));
        } else {
            pair.answered = true;
        }
        // The delay applies to each direction: with 50 ms, a question and its answer take at least
        // 100 ms.
        if (delay.count() == 0)
            return sendAll(fromProgram ? pair.server : pair.program, bytes, size_t(read));
        (fromProgram ? pair.toServer : pair.toProgram)
            .push_back({Clock::now() + delay, std::vector<char>(bytes, bytes + read)});
        return true;
    }

    /// Counts the messages of a piece of what the program sent, where it holds whole messages: each a
    /// letter and its length. The untyped messages that open a link are left out.
    void count(const char* bytes, size_t size)
    {
        // Takes "BEGIN;SAVEPOINT _EXEC_SVP_1;SELECT 1" down to "SELECT 1", so that the steps
        // around a statement are neither listed nor counted.
        static const QRegularExpression driversSteps(
            "^(BEGIN;)?(RELEASE _EXEC_SVP_\\w+;)?(SAVEPOINT _EXEC_SVP_\\w+;)?");
        // The program's own savepoints, and the end of a transaction that goes ahead of a statement in its
        // text, with the savepoint around a statement after them.
        static const QRegularExpression programsSteps(
            "^((SAVEPOINT|RELEASE SAVEPOINT|ROLLBACK TO SAVEPOINT) \\w+(; |$)|(ROLLBACK|BEGIN); )+|; RELEASE "
            "SAVEPOINT talmira_sentencia$");
        std::string bound;
        for (size_t at = 0; at + 5 <= size;) {
            const char type = bytes[at];
            uint32_t length = 0;
            memcpy(&length, bytes + at + 1, 4);
            // The length comes in network order and counts its own four bytes but not the letter:
            // "COMMIT" with its final zero has length 11, and `at` moves on by 12.
            length = ntohl(length);
            if (length < 4 || at + 1 + length > size)
                return;
            const std::string body(bytes + at + 5, length - 4);
            if (type == 'B') {
                // Holds the statement's name and its values, so the same statement run with other
                // values counts as distinct.
                bound = body;
            } else if (type == 'E') {
                ++traffic.statements;
                traffic.distinctStatements += executed.insert(bound).second;
            } else if (type == 'Q') {
                const QString text = QString::fromUtf8(body.c_str()).remove(driversSteps);
                if (!text.isEmpty())
                    traffic.texts << text;
                // "SAVEPOINT a; SELECT 1" is listed whole in `texts` but counts as "SELECT 1"; a
                // bare "SAVEPOINT a" is listed and not counted.
                if (const QString statement = QString(text).remove(programsSteps); !statement.isEmpty()) {
                    ++traffic.statements;
                    traffic.distinctStatements += executed.insert(statement.toStdString()).second;
                }
            }
            at += 1 + length;
        }
    }

    static bool sendAll(int to, const char* bytes, size_t size)
    {
        for (size_t sent = 0; sent < size;) {
            // `send` may take only a part, hence the loop. `MSG_NOSIGNAL` makes a closed peer an
            // error here instead of a signal that would end the process.
            const ssize_t now = send(to, bytes + sent, size - sent, MSG_NOSIGNAL);
            if (now <= 0)
                return false;
            sent += size_t(now);
        }
        return true;
    }

    /// Sends on what has been delayed long enough; false when the link is over.
    bool arrive(Pair& pair)
    {
        const auto now = Clock::now();
        for (auto [queue, to] :
             {std::pair(&pair.toServer, pair.server), std::pair(&pair.toProgram, pair.program)}) {
            while (!queue->empty() && queue->front().due <= now) {
                if (!sendAll(to, queue->front().bytes.data(), queue->front().bytes.size()))
                    return false;
                queue->pop_front();
            }
        }
        return true;
    }

    /// How long the loop may wait for bytes before something delayed is due.
    int pollTimeout()
    {
        // At most 20 ms, so that the loop soon sees changed flags or `stopping`. The rounding up
        // below keeps `poll` from returning just before the bytes are due: 3.2 ms left become 4.
        auto soonest = Clock::now() + std::chrono::milliseconds(20);
        for (const Pair& pair : pairs) {
            for (const auto* queue : {&pair.toServer, &pair.toProgram})
                if (!queue->empty() && !pair.silent)
                    soonest = std::min(soonest, queue->front().due);
        }
        return int(std::max<qint64>(
            0, std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now()).count()));
    }

    void run()
    {
        while (!stopping) {
            // The listener stays at place 0 and is watched during a pause too: links can then be
            // made, but pass nothing.
            std::vector<pollfd> watched{{listener, POLLIN, 0}};
            int timeout = 20;
            {
                const std::lock_guard hold(lock);
                timeout = paused ? 20 : pollTimeout();
                if (!paused) {
                    for (const Pair& pair : pairs) {
                        if (!pair.silent)
                            watched.insert(watched.end(),
                                           {{pair.program, POLLIN, 0}, {pair.server, POLLIN, 0}});
                    }
                }
            }
            // Waits without the lock, so that the test's calls can get in. The state may have
            // changed by its return, so `paused` is read again and pairs are looked up by
            // descriptor.
            const int ready = poll(watched.data(), watched.size(), timeout);
            const std::lock_guard hold(lock);
            if (!paused)
                std::erase_if(pairs, [this](Pair& pair) {
                    if (pair.silent || arrive(pair))
                        return false;
                    cutProgramSide(pair, false);
                    return true;
                });
            if (ready <= 0)
                continue;
            if (watched[0].revents & POLLIN) {
                Pair pair{.program = accept(listener, nullptr, nullptr)};
                // A refused link has been accepted by now and is closed at once: the program sees
                // it open and then end.
                if (pair.program >= 0 && !refusing)
                    pair.server = connectTo(serverPort);
                if (pair.server >= 0)
                    pairs.push_back(pair);
                else
                    closeIfOpen(pair.program);
            }
            if (paused)
                continue;
            for (size_t place = 1; place < watched.size(); ++place) {
                if (!(watched[place].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const auto found = std::ranges::find_if(pairs, [&](const Pair& pair) {
                    return pair.program == watched[place].fd || pair.server == watched[place].fd;
                });
                if (found == pairs.end())
                    continue;
                if (!pass(*found, found->program == watched[place].fd)) {
                    cutProgramSide(*found, false);
                    pairs.erase(found);
                }
            }
        }
    }
};

LinkProxy::LinkProxy(const DatabaseSettings& server) : m_state(std::make_unique<State>())
{
    m_state->server = server;
    const auto port = portAttribute.match(server.connectionString);
    if (!port.hasMatch())
        qFatal("The link proxy needs the server's port in its connection string.");
    m_state->serverPort = port.captured(1).toInt();
    m_state->listener = listenOnLoopback(m_state->port);
    // Started last, when the ports and the listener are ready. The thread keeps a plain pointer,
    // which holds because the destructor joins it before the state goes.
    m_state->loop = std::thread([state = m_state.get()] { state->run(); });
}

LinkProxy::~LinkProxy()
{
    // The patience is set on `Connection` itself and would outlast this proxy. Once the thread is
    // joined, the rest needs no lock.
    resume();
    m_state->stopping = true;
    m_state->loop.join();
    for (State::Pair& pair : m_state->pairs)
        m_state->cutProgramSide(pair, false);
    for (int& orphan : m_state->orphans)
        closeIfOpen(orphan);
    closeIfOpen(m_state->listener);
}

DatabaseSettings LinkProxy::settings() const
{
    DatabaseSettings settings = m_state->server;
    settings.connectionString.replace(portAttribute, QString("Port=%1").arg(m_state->port));
    return settings;
}

// Links stay open and unread bytes wait in their sockets. The loop copies under the same lock, so
// it passes nothing more once this has returned.
void LinkProxy::pause()
{
    const std::lock_guard hold(m_state->lock);
    m_state->paused = true;
}

void LinkProxy::resume()
{
    m_state->letGo(false);
}

void LinkProxy::resumeNewLinks()
{
    m_state->letGo(true);
}

void LinkProxy::silence(std::chrono::milliseconds patience)
{
    const std::lock_guard hold(m_state->lock);
    m_state->shortenPatience(patience);
    m_state->paused = true;
}

void LinkProxy::delay(std::chrono::milliseconds delay)
{
    const std::lock_guard hold(m_state->lock);
    m_state->delay = delay;
}

LinkProxy::Traffic LinkProxy::traffic() const
{
    const std::lock_guard hold(m_state->lock);
    return m_state->traffic;
}

void LinkProxy::countAfresh()
{
    const std::lock_guard hold(m_state->lock);
    m_state->traffic = {};
    // Without this, a statement run before the new count would not be distinct in it.
    m_state->executed.clear();
}

void LinkProxy::cutAtCommit(Cut cut)
{
    const std::lock_guard hold(m_state->lock);
    m_state->cut = cut;
}

void LinkProxy::holdCommit(NewLinks newLinks, std::chrono::milliseconds patience)
{
    const std::lock_guard hold(m_state->lock);
    m_state->holdsNextCommit = newLinks;
    m_state->shortenPatience(patience);
}

void LinkProxy::releaseCommit()
{
    int program = -1;
    {
        const std::lock_guard hold(m_state->lock);
        State::Pair* const held = &m_state->heldCommit("let go");
        if (send(held->server, held->held.data(), held->held.size(), MSG_NOSIGNAL)
            != ssize_t(held->held.size()))
            qFatal("The link proxy could not pass the COMMIT on: %s", strerror(errno));
        held->held.clear();
        held->silent = false;
        held->dropAnswer = true;
        // Kept as a number because the loop may erase pairs, which moves the elements that `held`
        // points to.
        program = held->program;
    }
    // The answer cuts the link, which then leaves the pairs.
    for (int waited = 0; waited < 500; ++waited) {
        {
            const std::lock_guard hold(m_state->lock);
            if (std::ranges::none_of(m_state->pairs,
                                     [&](const State::Pair& pair) { return pair.program == program; }))
                return;
        }
        // Up to 500 waits of 20 ms, 10 s in all, with the lock free so that the loop can read the
        // answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    qFatal("The server never answered the COMMIT let go.");
}

void LinkProxy::dropCommit()
{
    const std::lock_guard hold(m_state->lock);
    State::Pair& held = m_state->heldCommit("drop");
    // The held bytes go with the pair and never reach the server. Closing its side ends the
    // session, and PostgreSQL rolls the transaction back.
    m_state->cutProgramSide(held, false);
    std::erase_if(m_state->pairs, [&held](const State::Pair& pair) { return &pair == &held; });
}

// Links already made go on. `holdCommit` with `NewLinks::Fail` sets the same flag once it holds a
// COMMIT, and `releaseCommit` and `dropCommit` clear it, whoever set it.
void LinkProxy::refuseNewLinks(bool refusing)
{
    const std::lock_guard hold(m_state->lock);
    m_state->refusing = refusing;
}

} // namespace talmira
