#include "database/console/text_reader.h"

#include "database/connection.h"
#include "database/console/measured_text.h"
#include "database/engines/driver.h"
#include "values/run_folder.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <atomic>
#include <thread>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace talmira {

namespace {

// What goes between the two processes: frames, each its length and then its contents. The station sends the
// request, and then a byte to give the text up; the reader sends the columns, each row, and the end.
enum class Frame : quint8 { Columns, Row, End };

QDataStream& operator<<(QDataStream& out, const Value& value)
{
    if (value.is<qint64>())
        return out << quint8(1) << value.toInteger();
    if (value.is<Decimal>())
        return out << quint8(2) << value.toDecimal().toString();
    if (value.is<QDate>())
        return out << quint8(3) << value.toDate();
    if (value.is<DateTime>())
        return out << quint8(4) << value.toDateTime().date() << value.toDateTime().time();
    // A text goes as UTF-8, which for most of what a text gives takes half of what its characters do.
    return out << quint8(0) << value.toText().toUtf8();
}

/// A value out of `frame`, which `in` reads: a text is made straight from the frame's bytes.
Value readValue(QDataStream& in, const QByteArray& frame)
{
    quint8 kind = 0;
    in >> kind;
    switch (kind) {
    case 1: {
        qint64 number = 0;
        in >> number;
        return number;
    }
    case 2: {
        QString digits;
        in >> digits;
        return Decimal::parse(digits).value_or(Decimal());
    }
    case 3: {
        QDate date;
        in >> date;
        return date;
    }
    case 4: {
        QDate date;
        QTime time;
        in >> date >> time;
        return DateTime(date, time);
    }
    default: {
        quint32 size = 0;
        in >> size;
        const qint64 at = in.device()->pos();
        if (size == 0xffffffff || at + qint64(size) > frame.size())
            return QString();
        in.skipRawData(int(size));
        return QString::fromUtf8(QByteArrayView(frame).sliced(qsizetype(at), qsizetype(size)));
    }
    }
}

QDataStream& operator<<(QDataStream& out, const Mask& mask)
{
    return out << quint8(mask.kind) << qint32(mask.width) << qint32(mask.decimals) << mask.sign
               << mask.grouping << mask.upper << mask.blankZero << mask.seconds << mask.shortYear;
}

Mask readMask(QDataStream& in)
{
    Mask mask;
    quint8 kind = 0;
    qint32 width = 0, decimals = 0;
    in >> kind >> width >> decimals >> mask.sign >> mask.grouping >> mask.upper >> mask.blankZero
        >> mask.seconds >> mask.shortYear;
    mask.kind = Mask::Kind(kind);
    mask.width = width;
    mask.decimals = decimals;
    return mask;
}

QByteArray framed(const QByteArray& contents)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << quint32(contents.size());
    frame += contents;
    return frame;
}

/// The server's words, cut to what the station takes.
QString cut(const QString& words)
{
    return words.size() <= textReaderWords ? words : words.left(textReaderWords) + "…";
}

/// Takes the frames out of what the process writes, as it comes: each frame's contents are read into a
/// buffer of its own size and nothing else of them is held, so that a long value takes the station no more
/// than its own size once more while it is read.
class Frames {
public:
    explicit Frames(QIODevice& from) : m_from(from) {}
    std::optional<QByteArray> next()
    {
        if (m_size < 0) {
            if (m_from.bytesAvailable() < 4)
                return std::nullopt;
            quint32 size = 0;
            QDataStream(m_from.read(4)) >> size;
            m_size = qsizetype(size);
            m_contents = QByteArray(m_size, Qt::Uninitialized);
            m_at = 0;
        }
        while (m_at < m_size) {
            const qint64 got = m_from.read(m_contents.data() + m_at, m_size - m_at);
            if (got <= 0)
                return std::nullopt;
            m_at += qsizetype(got);
        }
        m_size = -1;
        return std::exchange(m_contents, {});
    }

private:
    QIODevice& m_from;
    QByteArray m_contents;
    qsizetype m_size = -1;
    qsizetype m_at = 0;
};

/// The administrator's text on that user's login, each statement committing by itself. On SQLite a busy file
/// refused it before anything of it ran, and it is sent again while the file stays busy, until the station
/// gives it up (`givenUp`), which then learns that it is still locked; on a server a text that meets a lock
/// may have done something before it (moved a sequence), and is told as locked.
Result runOwnText(Connection& connection, const Statement& sent, const std::atomic<bool>& givenUp)
{
    connection.setAutoCommit(true);
    Result result = runAdministratorText(connection, sent);
    if (connection.settings().engine != Engine::Sqlite)
        return result;
    const QDeadlineTimer patience(std::chrono::seconds(30));
    while (result.outcome == Outcome::Locked && !patience.hasExpired() && !givenUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        result = runAdministratorText(connection, sent);
    }
    return result;
}

const QString endedText =
    "La consulta necesitó más memoria de la que el programa le permite, o el controlador de la base de "
    "datos falló al leerla, y se detuvo sin dar filas. El programa sigue: puede escribir otra consulta.";
/// A text of the administrator's may have written before its answer ended the process.
const QString endedOwnText =
    "La sentencia necesitó más memoria de la que el programa le permite, o el controlador de la base de "
    "datos falló al leer su respuesta, y se detuvo sin dar filas. Lo que hubiera hecho antes pudo quedar "
    "guardado: compruebe los datos antes de ejecutarla otra vez. El programa sigue.";

/// Where the server refused a text and its words did not reach the driver, the driver's words hold its own
/// frame around nothing ("ERROR: ;"): the client library leaves out a message for which this process has no
/// memory, as it has none for a message of hundreds of megabytes, and a message may be empty too. What is
/// known is then said in our words, with the server's state.
void sayWhatIsKnownOfWordsLost(Result& result)
{
    static const QRegularExpression noWords("\\A[A-Z]+: ;");
    if (result.succeeded() || result.sqlState.isEmpty() || !noWords.match(result.errorText).hasMatch())
        return;
    result.lead = QString("El servidor de la base de datos rechazó la sentencia con el estado %1, pero su "
                          "mensaje no llegó al programa: estaba vacío, o era más largo de lo que el programa "
                          "puede leer.")
                      .arg(result.sqlState);
}

} // namespace

Result readInOwnProcess(const DatabaseSettings& login, const QString& text, size_t rowLimit, size_t byteLimit,
                        const std::function<bool()>& givenUp, TextLogin kind)
{
    QProcess reader;
    reader.setProgram(QCoreApplication::applicationFilePath());
    reader.setArguments({textReaderArgument});
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start();
    if (!reader.waitForStarted(30'000))
        throw DatabaseError("No se pudo iniciar el proceso que lee las consultas: " + reader.errorString());

    QByteArray request;
    {
        QDataStream out(&request, QIODevice::WriteOnly);
        out << qint32(login.engine) << login.sqliteFile << login.dataSource << login.connectionString
            << login.user << login.password << login.consoleUser << login.consolePassword << login.readOnly
            << login.typedText << login.fetchInBlocks << text << quint64(rowLimit) << quint64(byteLimit)
            << quint8(kind);
    }
    reader.write(framed(request));
    reader.waitForBytesWritten(30'000);

    Result result;
    bool ended = false, givenUpSent = false;
    QElapsedTimer sinceGivenUp;
    reader.setReadChannel(QProcess::StandardOutput);
    Frames frames(reader);
    while (!ended) {
        if (!givenUpSent && givenUp && givenUp()) {
            reader.write("c");
            reader.waitForBytesWritten(1'000);
            givenUpSent = true;
            sinceGivenUp.start();
        }
        // A reader that does not answer a cancel is ended; its session goes with its link.
        if (givenUpSent && sinceGivenUp.hasExpired(10'000) && reader.state() != QProcess::NotRunning)
            reader.kill();
        const bool running = reader.state() != QProcess::NotRunning;
        if (running)
            reader.waitForReadyRead(20);
        while (const std::optional<QByteArray> frame = frames.next()) {
            QDataStream in(*frame);
            quint8 kind = 0;
            in >> kind;
            switch (Frame(kind)) {
            case Frame::Columns: {
                qint32 count = 0;
                in >> result.columnNames >> count;
                for (qint32 column = 0; column < count; ++column)
                    result.columnMasks.push_back(readMask(in));
                break;
            }
            case Frame::Row: {
                qint32 count = 0;
                in >> count;
                std::vector<Value> row;
                row.reserve(size_t(count));
                for (qint32 column = 0; column < count; ++column)
                    row.push_back(readValue(in, *frame));
                result.rows.push_back(std::move(row));
                break;
            }
            case Frame::End: {
                qint32 outcome = 0, cutAt = 0, errorCode = 0;
                bool thrown = false;
                in >> outcome >> result.affected >> errorCode >> result.sqlState >> result.errorText
                    >> result.lead >> cutAt >> thrown >> result.warnings;
                result.outcome = Outcome(outcome);
                result.errorCode = errorCode;
                result.cut = Cut(cutAt);
                reader.waitForFinished(5'000);
                if (thrown)
                    throw DatabaseError(result.errorText, result.outcome);
                ended = true;
                break;
            }
            }
        }
        if (!running && !ended) {
            if (givenUpSent)
                return {.outcome = Outcome::Failed, .errorText = "Se canceló la sentencia."};
            throw DatabaseError(kind == TextLogin::Own ? endedOwnText : endedText);
        }
    }
    return result;
}

int runTextReader(int argc, char** argv)
{
#if !defined(Q_OS_WIN) && !defined(__SANITIZE_ADDRESS__)
    // What the text's answer takes beyond this ends this process, not the station.
    const rlimit bound{.rlim_cur = rlim_t(textReaderMemory), .rlim_max = rlim_t(textReaderMemory)};
    setrlimit(RLIMIT_AS, &bound);
#endif
    const QCoreApplication application(argc, argv);
    keepSqliteLogOnClose();
    // Read as it comes, without a buffer that would take the byte that gives the text up.
    const auto readExactly = [](qsizetype size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype at = 0; at < size;) {
            const auto got = ::read(STDIN_FILENO, bytes.data() + at, size_t(size - at));
            if (got <= 0)
                return QByteArray();
            at += got;
        }
        return bytes;
    };
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly))
        return 2;
    quint32 size = 0;
    QDataStream(readExactly(4)) >> size;
    const QByteArray request = readExactly(qsizetype(size));
    if (request.isEmpty())
        return 2;
    DatabaseSettings login;
    QString text;
    quint64 rowLimit = 0, byteLimit = 0;
    qint32 engine = 0;
    quint8 kind = 0;
    QDataStream in(request);
    in >> engine >> login.sqliteFile >> login.dataSource >> login.connectionString >> login.user
        >> login.password >> login.consoleUser >> login.consolePassword >> login.readOnly >> login.typedText
        >> login.fetchInBlocks >> text >> rowLimit >> byteLimit >> kind;
    login.engine = Engine(engine);

    const auto send = [&](const QByteArray& contents) {
        output.write(framed(contents));
        output.flush();
    };
    Result result;
    bool thrown = false;
    try {
        Connection connection(login);
        // The station gives the text up with a byte, or by ending: either cancels it on the server.
        std::atomic<bool> done = false, givenUp = false;
        std::thread([&connection, &done, &givenUp] {
            char byte = 0;
            (void)::read(STDIN_FILENO, &byte, 1);
            givenUp = true;
            // Again and again: a cancel that comes before the server has the statement is lost.
            while (!done) {
                connection.cancel();
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }).detach();
        result =
            TextLogin(kind) == TextLogin::Own
                ? runOwnText(connection,
                             {.text = text, .rowLimit = size_t(rowLimit), .byteLimit = size_t(byteLimit)},
                             givenUp)
                : runReadOnly(connection, text, size_t(rowLimit), size_t(byteLimit));
        done = true;
        sayWhatIsKnownOfWordsLost(result);
        if (!result.succeeded())
            result.errorText = cut(result.errorText);
    } catch (const DatabaseError& failure) {
        result = {.outcome = failure.outcome(), .errorText = cut(QString::fromUtf8(failure.what()))};
        thrown = true;
    } catch (const std::bad_alloc&) {
        removeRunFolder();
        _exit(3); // told by the station as an end by the bound
    } catch (const std::exception& failure) {
        result = {.outcome = Outcome::Failed, .errorText = cut(QString::fromUtf8(failure.what()))};
        thrown = true;
    }

    QByteArray columns;
    {
        QDataStream out(&columns, QIODevice::WriteOnly);
        out << quint8(Frame::Columns) << result.columnNames << qint32(result.columnMasks.size());
        for (const Mask& mask : result.columnMasks)
            out << mask;
    }
    send(columns);
    for (const std::vector<Value>& row : result.rows) {
        QByteArray contents;
        QDataStream out(&contents, QIODevice::WriteOnly);
        out << quint8(Frame::Row) << qint32(row.size());
        for (const Value& value : row)
            out << value;
        send(contents);
    }
    QByteArray end;
    {
        QDataStream out(&end, QIODevice::WriteOnly);
        out << quint8(Frame::End) << qint32(result.outcome) << result.affected << qint32(result.errorCode)
            << result.sqlState << result.errorText << cut(result.lead) << qint32(result.cut) << thrown;
        QStringList warnings;
        for (const QString& warning : result.warnings.mid(0, Result::mostWarnings + 1))
            warnings << cut(warning);
        out << warnings;
    }
    send(end);
    // The thread that waits for a byte is left to the process's end.
    output.close();
    removeRunFolder();
    _exit(0);
}

} // namespace talmira
