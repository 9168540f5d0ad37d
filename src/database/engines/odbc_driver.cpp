#include "database/engines/dialect.h"
#include "database/engines/driver.h"
#include "database/engines/row_budget.h"
#include "values/run_folder.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <langinfo.h>
#endif
#include <sqlext.h>

#include <clocale>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace talmira {

namespace {

/// The driver manager's functions. It is opened with the first connection to a server, so that a station on
/// SQLite does not load it at every start.
namespace odbc {

#ifndef Q_OS_WIN
/// Debian's driver list turns the PostgreSQL driver's log on (CommLog=1) for every program that loads it, and
/// the driver reads that list for itself, whatever the connection string says or however it names the
/// driver: it leaves a file in the temporary folder, one a process, that every user of the machine may read.
/// The connection string stops only what is written into it. So unixODBC reads a driver list of the
/// program's own, in a folder of its user's alone: the system's, each driver's log off, beside the system's
/// data sources as they are.
void useOwnDriverList(QLibrary& manager)
{
    QDir own;
    try {
        own.setPath(runFolder() + "/odbc");
    } catch (const std::runtime_error&) {
        return; // the system's list, then
    }
    if (!own.mkpath("."))
        return;
    // The manager's own figures for where the system's lists are, which its build and the environment set.
    using Named = char* (*)(char*);
    const auto asked = [&](const char* function, const char* otherwise) {
        char buffer[4096 + 1] = {};
        const auto named = reinterpret_cast<Named>(manager.resolve(function));
        return named ? QString::fromLocal8Bit(named(buffer)) : QString(otherwise);
    };
    const QString system = asked("odbcinst_system_file_path", "/etc");
    const QString driverList = asked("odbcinst_system_file_name", "odbcinst.ini");
    QFile systemDrivers(system + '/' + driverList);
    QByteArrayList lines =
        systemDrivers.open(QFile::ReadOnly) ? systemDrivers.readAll().split('\n') : QByteArrayList();
    for (QByteArray& line : lines) {
        const QByteArray key = line.left(line.indexOf('=')).trimmed().toLower();
        if (line.contains('=') && (key == "commlog" || key == "debug"))
            line = key + "=0";
    }
    QFile ownDrivers(own.filePath(driverList));
    if (!ownDrivers.open(QFile::WriteOnly) || ownDrivers.write(lines.join('\n')) < 0)
        return;
    ownDrivers.close();
    QFile::copy(system + "/odbc.ini", own.filePath("odbc.ini"));
    qputenv("ODBCSYSINI", QFile::encodeName(own.path()));
}
#endif

QLibrary& manager()
{
    static QLibrary library(ODBC_LIBRARY);
#ifndef Q_OS_WIN
    static std::once_flag listed;
    std::call_once(listed, [] {
        if (library.load())
            useOwnDriverList(library);
    });
#endif
    return library;
}

void* function(const char* name)
{
    QLibrary& manager = odbc::manager();
    if (void* address = reinterpret_cast<void*>(manager.resolve(name)))
        return address;
    throw DatabaseError(QString("No se pudo usar el gestor de controladores ODBC, que hace falta para un "
                                "servidor de base de datos. Detalle: %1 (%2).")
                            .arg(manager.errorString(), name));
}

#define ODBC_FUNCTION(name)                                                                                  \
    template <typename... Arguments>                                                                         \
    SQLRETURN name(Arguments&&... arguments)                                                                 \
    {                                                                                                        \
        static const auto own = reinterpret_cast<decltype(&::name)>(function(#name));                        \
        return own(std::forward<Arguments>(arguments)...);                                                   \
    }

ODBC_FUNCTION(SQLAllocHandle)
ODBC_FUNCTION(SQLBindCol)
ODBC_FUNCTION(SQLBindParameter)
ODBC_FUNCTION(SQLCancel)
ODBC_FUNCTION(SQLDescribeColW)
ODBC_FUNCTION(SQLDisconnect)
ODBC_FUNCTION(SQLDriverConnectW)
ODBC_FUNCTION(SQLEndTran)
ODBC_FUNCTION(SQLExecDirectW)
ODBC_FUNCTION(SQLExecute)
ODBC_FUNCTION(SQLFetch)
ODBC_FUNCTION(SQLFreeHandle)
ODBC_FUNCTION(SQLFreeStmt)
ODBC_FUNCTION(SQLGetConnectAttrW)
ODBC_FUNCTION(SQLGetData)
ODBC_FUNCTION(SQLGetDiagRecW)
ODBC_FUNCTION(SQLGetInfoW)
ODBC_FUNCTION(SQLMoreResults)
ODBC_FUNCTION(SQLNumResultCols)
ODBC_FUNCTION(SQLPrepareW)
ODBC_FUNCTION(SQLRowCount)
ODBC_FUNCTION(SQLSetConnectAttrW)
ODBC_FUNCTION(SQLSetEnvAttr)
ODBC_FUNCTION(SQLSetStmtAttr)

#undef ODBC_FUNCTION

} // namespace odbc

static_assert(sizeof(SQLWCHAR) == sizeof(QChar));

template <SQLSMALLINT Type>
class Handle {
public:
    explicit Handle(SQLHANDLE parent)
    {
        if (!SQL_SUCCEEDED(odbc::SQLAllocHandle(Type, parent, &m_handle)))
            throw DatabaseError("No se pudo preparar la conexión con el servidor de la base de datos: el "
                                "gestor de controladores ODBC no dio un identificador.");
    }
    Handle(const Handle&) = delete;
    ~Handle() { odbc::SQLFreeHandle(Type, m_handle); }
    operator SQLHANDLE() const { return m_handle; }

private:
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

/// The PostgreSQL driver converts texts between the program's wide characters and UTF-8 through the process's
/// character type. A station whose locale is missing (LANG names one that the machine lacks, which leaves C)
/// or of another code page would fail every text with a character beyond ASCII, a menu's "ñ" among the first;
/// so the character type is made UTF-8 before a link is opened, whatever the locale. Qt reads and writes file
/// names and the terminal as UTF-8 regardless.
void speakUtf8()
{
#ifndef Q_OS_WIN
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    for (const char* utf8 : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        if (std::setlocale(LC_CTYPE, utf8))
            return;
    }
#endif
}

struct SpeaksUtf8 {
    SpeaksUtf8() { speakUtf8(); }
};

struct Environment : SpeaksUtf8, Handle<SQL_HANDLE_ENV> {
    Environment() : Handle(SQL_NULL_HANDLE)
    {
        odbc::SQLSetEnvAttr(*this, SQL_ATTR_ODBC_VERSION, SQLPOINTER(SQL_OV_ODBC3), 0);
    }
};

struct Link : Handle<SQL_HANDLE_DBC> {
    using Handle::Handle;
    ~Link()
    {
        odbc::SQLEndTran(SQL_HANDLE_DBC, *this, SQL_ROLLBACK);
        odbc::SQLDisconnect(*this);
    }
};

using Prepared = Handle<SQL_HANDLE_STMT>;

SQLWCHAR* wide(const QString& text)
{
    return reinterpret_cast<SQLWCHAR*>(const_cast<ushort*>(text.utf16()));
}

/// The memory that a parameter is read from while its statement runs.
struct Binding {
    QString text;
    QByteArray digits;
    SQLBIGINT integer = 0;
    SQL_TIMESTAMP_STRUCT moment = {};
    SQLLEN length = 0;

    void bind(SQLHSTMT statement, SQLUSMALLINT place, const Value& value)
    {
        const auto as = [&](SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size, SQLSMALLINT scale,
                            void* data) {
            odbc::SQLBindParameter(statement, place, SQL_PARAM_INPUT, cType, sqlType, size, scale, data,
                                   length, &length);
        };
        if (value.is<qint64>()) {
            integer = value.toInteger();
            as(SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &integer);
        } else if (value.is<Decimal>()) {
            digits = value.toDecimal().toString().toLatin1();
            length = digits.size();
            as(SQL_C_CHAR, SQL_DECIMAL, 38, Decimal::maxDecimals, digits.data());
        } else if (value.is<QString>()) {
            text = value.toText();
            length = text.size() * SQLLEN(sizeof(QChar));
            as(SQL_C_WCHAR, text.size() > 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR,
               std::max<SQLULEN>(text.size(), 4000), 0, wide(text));
        } else {
            const QDate day = value.isEmpty() ? storedEmptyDate : value.toDate();
            const QTime time = value.toDateTime().time();
            moment = {SQLSMALLINT(day.year()),
                      SQLUSMALLINT(day.month()),
                      SQLUSMALLINT(day.day()),
                      SQLUSMALLINT(time.hour()),
                      SQLUSMALLINT(time.minute()),
                      SQLUSMALLINT(time.second()),
                      0};
            as(SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, &moment);
        }
    }
};

Value number(QLatin1StringView digits, const Mask& mask)
{
    // A driver may write the decimal sign of the process's locale, and a float with an exponent.
    const QString text = QString(digits).replace(u',', u'.');
    const auto exact = Decimal::parse(text);
    return mask.conform(exact ? *exact : Decimal::fromDouble(text.toDouble()));
}

/// Reads no more than `most` characters, where it is given: `over` then tells that there were more.
std::optional<QString> readText(SQLHSTMT statement, SQLUSMALLINT column, qsizetype most = -1,
                                bool* over = nullptr)
{
    QString text;
    constexpr qsizetype room = 255;
    char16_t piece[room + 1];
    for (;;) {
        SQLLEN left = 0;
        const SQLRETURN code = odbc::SQLGetData(statement, column, SQL_C_WCHAR, piece, sizeof piece, &left);
        if (!SQL_SUCCEEDED(code) && code != SQL_NO_DATA)
            return {};
        if (code == SQL_NO_DATA || left == SQL_NULL_DATA)
            return text;
        const bool last = left != SQL_NO_TOTAL && left / 2 <= room;
        // Where the driver tells what is left, a text that will not fit is not read at all.
        if (most >= 0 && left != SQL_NO_TOTAL && text.size() + left / 2 > most) {
            *over = true;
            return text;
        }
        text += QStringView(piece, last ? left / 2 : room);
        if (last)
            return text;
        if (most >= 0 && text.size() > most) {
            *over = true;
            return text;
        }
    }
}

std::optional<Value> read(SQLHSTMT statement, SQLUSMALLINT column, const Mask& mask)
{
    SQLLEN length = 0;
    if (mask.isText()) {
        const auto text = readText(statement, column);
        return text ? std::optional(mask.conform(*text)) : std::nullopt;
    }
    if (mask.isDate()) {
        SQL_TIMESTAMP_STRUCT at = {};
        if (!SQL_SUCCEEDED(
                odbc::SQLGetData(statement, column, SQL_C_TYPE_TIMESTAMP, &at, sizeof at, &length)))
            return {};
        return mask.conform(DateTime(QDate(at.year, at.month, at.day), QTime(at.hour, at.minute, at.second)));
    }
    char digits[128] = {};
    if (!SQL_SUCCEEDED(odbc::SQLGetData(statement, column, SQL_C_CHAR, digits, sizeof digits, &length)))
        return {};
    return number(QLatin1StringView(digits), mask);
}

/// Where each column's values stand in a block of bound rows, and how they are read back.
class BlockLayout {
public:
    BlockLayout(const std::vector<Mask>& masks, bool utf8Texts) : m_masks(masks), m_utf8Texts(utf8Texts)
    {
        size_t rowBytes = 0;
        for (const Mask& mask : masks) {
            m_places.push_back({.offset = rowBytes, .bytes = bytesOf(mask)});
            rowBytes += (m_places.back().bytes + alignof(SQLLEN) - 1) / alignof(SQLLEN) * alignof(SQLLEN);
        }
        m_rows = std::clamp<SQLULEN>(blockBytes / std::max<size_t>(rowBytes, 1), 1, maxRows);
        for (Place& place : m_places)
            place.offset *= m_rows;
        m_blockWords = rowBytes * m_rows / sizeof(SQLLEN) + 1;
    }

    size_t columns() const { return m_masks.size(); }
    SQLULEN rows() const { return m_rows; }
    /// Of one block's buffer, in words of the alignment of every C type bound.
    size_t blockWords() const { return m_blockWords; }

    /// Binds every column to a block's buffer and lengths; false when the driver refused.
    bool bind(SQLHSTMT statement, SQLLEN* buffer, SQLLEN* lengths) const
    {
        for (size_t column = 0; column < m_masks.size(); ++column) {
            const Place& place = m_places[column];
            if (!SQL_SUCCEEDED(odbc::SQLBindCol(statement, SQLUSMALLINT(column + 1), cType(m_masks[column]),
                                                reinterpret_cast<char*>(buffer) + place.offset,
                                                SQLLEN(place.bytes), lengths + column * m_rows)))
                return false;
        }
        return true;
    }

    Value value(const SQLLEN* buffer, const SQLLEN* lengths, size_t column, SQLULEN row) const
    {
        const Mask& mask = m_masks[column];
        const Place& place = m_places[column];
        const SQLLEN length = lengths[column * m_rows + row];
        const char* data = reinterpret_cast<const char*>(buffer) + place.offset + row * place.bytes;
        if (length == SQL_NULL_DATA)
            return mask.emptyValue();
        if (mask.isText()) {
            if (m_utf8Texts)
                return mask.conform(QString::fromUtf8(data, std::min<SQLLEN>(length, SQLLEN(place.bytes))));
            // A driver gives the whole length of a text that it had to cut.
            const SQLLEN kept = std::min<SQLLEN>(length, SQLLEN(place.bytes - sizeof(char16_t)));
            return mask.conform(QString(reinterpret_cast<const QChar*>(data), kept / 2));
        }
        if (mask.isDate()) {
            const auto& at = *reinterpret_cast<const SQL_TIMESTAMP_STRUCT*>(data);
            return mask.conform(
                DateTime(QDate(at.year, at.month, at.day), QTime(at.hour, at.minute, at.second)));
        }
        return number(QLatin1StringView(data, qstrnlen(data, numberBytes)), mask);
    }

    std::vector<Value> values(const SQLLEN* buffer, const SQLLEN* lengths, SQLULEN row) const
    {
        std::vector<Value> values;
        values.reserve(m_masks.size());
        for (size_t column = 0; column < m_masks.size(); ++column)
            values.push_back(value(buffer, lengths, column, row));
        return values;
    }

private:
    static constexpr size_t blockBytes = 256 * 1024;
    static constexpr SQLULEN maxRows = 500;
    static constexpr size_t numberBytes = 64;

    struct Place {
        size_t offset; ///< Of the column's block in the buffer.
        size_t bytes;  ///< Of one value.
    };

    SQLSMALLINT cType(const Mask& mask) const
    {
        // The bytes of a text as the driver holds them are the cheapest form it hands over.
        return mask.isText()   ? (m_utf8Texts ? SQL_C_BINARY : SQL_C_WCHAR)
               : mask.isDate() ? SQL_C_TYPE_TIMESTAMP
                               : SQL_C_CHAR;
    }

    size_t bytesOf(const Mask& mask) const
    {
        // A character may take four bytes of UTF-8, or two UTF-16 units.
        return mask.isText()   ? (m_utf8Texts ? 4 * size_t(mask.width) : (2 * size_t(mask.width) + 1) * 2)
               : mask.isDate() ? sizeof(SQL_TIMESTAMP_STRUCT)
                               : numberBytes;
    }

    std::vector<Mask> m_masks;
    bool m_utf8Texts;
    std::vector<Place> m_places;
    SQLULEN m_rows = 1;
    size_t m_blockWords = 1;
};

/// The blocks of a result after its first, as the driver filled them.
class BoundRows : public DeliveredRows {
public:
    explicit BoundRows(std::shared_ptr<const BlockLayout> layout) : m_layout(std::move(layout)) {}

    /// Left as allocated: the driver fills what is read of it, the rows it fetched.
    struct Block {
        std::unique_ptr<SQLLEN[]> buffer;
        std::unique_ptr<SQLLEN[]> lengths;
        SQLULEN rows = 0;
    };

    Block& addBlock()
    {
        return m_blocks.emplace_back(Block{
            .buffer = std::make_unique_for_overwrite<SQLLEN[]>(m_layout->blockWords()),
            .lengths = std::make_unique_for_overwrite<SQLLEN[]>(m_layout->columns() * m_layout->rows())});
    }

    void dropEmptyBlock()
    {
        if (!m_blocks.empty() && m_blocks.back().rows == 0)
            m_blocks.pop_back();
    }

    size_t size() const override
    {
        return m_blocks.empty() ? 0 : (m_blocks.size() - 1) * m_layout->rows() + m_blocks.back().rows;
    }

    std::vector<Value> values(size_t row) const override
    {
        // Every block but the last is full.
        const Block& block = m_blocks[row / m_layout->rows()];
        return m_layout->values(block.buffer.get(), block.lengths.get(), SQLULEN(row % m_layout->rows()));
    }

private:
    std::shared_ptr<const BlockLayout> m_layout;
    std::vector<Block> m_blocks;
};

/// Reads a result a block of rows at a time into bound buffers: one call of the driver for some hundred rows
/// instead of one for each value, which is most of what a long list costs over a server. It serves results
/// whose values all have a known size; a long text is read piece by piece instead. The first block's values
/// are made at once; where the statement allows it, the later blocks are kept as the driver filled them.
class BlockReader {
public:
    static bool serves(const std::vector<Mask>& masks)
    {
        return std::ranges::all_of(masks, [](const Mask& mask) {
            return !mask.isText() || (mask.width > 0 && mask.width <= maxWidth);
        });
    }

    /// `buffer` is kept from one result to the next, so that a short read costs no allocation.
    BlockReader(const std::vector<Mask>& masks, bool utf8Texts, std::vector<SQLLEN>& buffer)
        : m_layout(std::make_shared<BlockLayout>(masks, utf8Texts)), m_buffer(buffer)
    {
        m_buffer.resize(std::max(m_buffer.size(), m_layout->blockWords()));
        m_lengths.resize(masks.size() * m_layout->rows());
        m_status.resize(m_layout->rows());
    }

    /// Reads every row into `result`; false when the driver refused.
    bool read(SQLHSTMT statement, Result& result, bool mayDeliver)
    {
        SQLULEN fetched = 0;
        odbc::SQLSetStmtAttr(statement, SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(SQL_BIND_BY_COLUMN), 0);
        odbc::SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(m_layout->rows()), 0);
        odbc::SQLSetStmtAttr(statement, SQL_ATTR_ROW_STATUS_PTR, m_status.data(), 0);
        odbc::SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        const auto unbind = qScopeGuard([statement] {
            odbc::SQLFreeStmt(statement, SQL_UNBIND);
            odbc::SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(1), 0);
            odbc::SQLSetStmtAttr(statement, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
            odbc::SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        });
        const auto fetch = [&] {
            const SQLRETURN code = odbc::SQLFetch(statement);
            if (!SQL_SUCCEEDED(code))
                return code;
            for (SQLULEN row = 0; row < fetched; ++row) {
                if (m_status[row] == SQL_ROW_ERROR)
                    return SQLRETURN(SQL_ERROR);
            }
            return code;
        };
        if (!m_layout->bind(statement, m_buffer.data(), m_lengths.data()))
            return false;
        SQLRETURN code;
        std::shared_ptr<BoundRows> later;
        while (SQL_SUCCEEDED(code = fetch())) {
            for (SQLULEN row = 0; row < fetched; ++row)
                result.rows.push_back(m_layout->values(m_buffer.data(), m_lengths.data(), row));
            if (mayDeliver && fetched == m_layout->rows()) {
                later = std::make_shared<BoundRows>(m_layout);
                break;
            }
        }
        if (later) {
            for (;;) {
                BoundRows::Block& block = later->addBlock();
                if (!m_layout->bind(statement, block.buffer.get(), block.lengths.get()))
                    return false;
                if (!SQL_SUCCEEDED(code = fetch()))
                    break;
                block.rows = fetched;
            }
            later->dropEmptyBlock();
            if (later->size() > 0)
                result.delivered = std::move(later);
        }
        return code == SQL_NO_DATA;
    }

private:
    static constexpr int maxWidth = 2000;

    std::shared_ptr<const BlockLayout> m_layout;
    std::vector<SQLLEN>& m_buffer; // aligned for every C type bound
    std::vector<SQLLEN> m_lengths;
    std::vector<SQLUSMALLINT> m_status;
};

void describe(SQLHSTMT statement, Result& result)
{
    SQLSMALLINT count = 0;
    odbc::SQLNumResultCols(statement, &count);
    for (SQLUSMALLINT column = 1; column <= count; ++column) {
        char16_t name[256] = {};
        SQLSMALLINT type = 0;
        SQLSMALLINT scale = 0;
        SQLULEN size = 0;
        odbc::SQLDescribeColW(statement, column, reinterpret_cast<SQLWCHAR*>(name), std::size(name), nullptr,
                              &type, &size, &scale, nullptr);
        const auto among = [&](std::initializer_list<int> types) {
            return std::ranges::count(types, type) > 0;
        };
        Mask mask = longText();
        if (among({SQL_TINYINT, SQL_SMALLINT, SQL_INTEGER, SQL_BIGINT}))
            mask = digits(18);
        else if (among({SQL_NUMERIC, SQL_DECIMAL}))
            mask = digits(std::clamp(int(size) - scale, 1, 28), std::min<int>(scale, Decimal::maxDecimals));
        else if (among({SQL_REAL, SQL_FLOAT, SQL_DOUBLE}))
            mask = digits(14, 4);
        else if (among({SQL_TYPE_DATE, SQL_TYPE_TIMESTAMP}))
            mask = type == SQL_TYPE_DATE ? date() : dateTime().withSeconds();
        result.columnNames << QString::fromUtf16(name);
        result.columnMasks.push_back(mask);
    }
}

/// A value of a connection string, quoted so that it cannot add attributes.
QString attribute(const char* name, QString value)
{
    static const QRegularExpression harmless("^[A-Za-z0-9_. -]*$");
    if (!harmless.match(value).hasMatch())
        value = '{' + value.replace("}", "}}") + '}';
    return value.isEmpty() ? QString() : QString("%1=%2;").arg(name, value);
}

class OdbcDriver : public Driver {
public:
    explicit OdbcDriver(const DatabaseSettings& settings) : m_dialect(dialectOf(settings.engine))
    {
        QString text = settings.connectionString.trimmed();
        if (text.isEmpty())
            text = attribute("DSN", settings.dataSource);
        if (!text.endsWith(u';'))
            text += u';';
        if (!text.contains("UID=", Qt::CaseInsensitive))
            text += attribute("UID", settings.user);
        text += attribute("PWD", settings.password) + m_dialect.connectionOptions();
        if (settings.fetchInBlocks)
            text += m_dialect.blockFetchOptions();

        odbc::SQLSetConnectAttrW(m_link, SQL_ATTR_LOGIN_TIMEOUT, SQLPOINTER(15), 0);
        // The password goes into the connection string alone. The driver's text names the user and the
        // server and is shown, but a driver manager that cannot follow the string quotes it back, password
        // and all, in whatever spelling the string gave it: every login attribute is blotted out of the text.
        Result result = onLink(odbc::SQLDriverConnectW(m_link, nullptr, wide(text), SQL_NTS, nullptr, 0,
                                                       nullptr, SQL_DRIVER_NOPROMPT));
        if (!result.succeeded()) {
            result.errorText = withoutLogins(result.errorText);
            result.outcome = Outcome::Lost; // there is no link, whatever the driver calls it
            result.lead = "No se pudo conectar con el servidor de la base de datos.";
            throw DatabaseError(result);
        }

        char16_t product[64] = {};
        odbc::SQLGetInfoW(m_link, SQL_DBMS_NAME, product, sizeof product, nullptr);
        if (QString::fromUtf16(product) != m_dialect.productName())
            throw DatabaseError(
                QString("El servidor de la base de datos no es %1. Detalle: el controlador dice "
                        "«%2».")
                    .arg(m_dialect.productName(), QString::fromUtf16(product)));

        odbc::SQLSetConnectAttrW(m_link, SQL_ATTR_TXN_ISOLATION, SQLPOINTER(SQL_TXN_READ_COMMITTED), 0);
        result = OdbcDriver::run({m_dialect.lockTimeout()});
        const QString timeout = m_dialect.statementTimeout(statementSeconds);
        m_driverStopsStatements = timeout.isEmpty();
        if (result.succeeded() && !timeout.isEmpty())
            result = OdbcDriver::run({timeout});
        if (result.succeeded())
            result = OdbcDriver::setAutoCommit(false);
        if (!result.succeeded())
            throw DatabaseError(result);
    }

    Result run(const Statement& statement) override
    {
        if (statement.effect == Statement::Effect::Unknown)
            return execute(Prepared(m_link), statement);

        if (m_prepared.size() > maxPrepared)
            m_prepared.clear();
        const auto [entry, isNew] = m_prepared.try_emplace(statement.text, SQLHANDLE(m_link));
        if (isNew && !SQL_SUCCEEDED(odbc::SQLPrepareW(entry->second, wide(statement.text), SQL_NTS))) {
            const Result refused = failure(SQL_HANDLE_STMT, entry->second);
            m_prepared.erase(entry);
            return refused;
        }
        return execute(entry->second, statement);
    }

    Result endTransaction(bool commit) override
    {
        return onLink(odbc::SQLEndTran(SQL_HANDLE_DBC, m_link, commit ? SQL_COMMIT : SQL_ROLLBACK));
    }

    Result setAutoCommit(bool on) override
    {
        const auto value = on ? SQLPOINTER(SQL_AUTOCOMMIT_ON) : SQLPOINTER(SQL_AUTOCOMMIT_OFF);
        return onLink(odbc::SQLSetConnectAttrW(m_link, SQL_ATTR_AUTOCOMMIT, value, 0));
    }

    void cancel() override
    {
        const std::lock_guard hold(m_runningLock);
        if (m_running) {
            m_cancelled = true;
            odbc::SQLCancel(m_running);
        }
    }

    std::vector<Result> runTogether(const std::vector<Statement>& statements) override
    {
        if (statements.size() == 1)
            return {run(statements.front())};
        // The driver sends a text in a savepoint of its own, and undoes it when the server refuses any of it,
        // unless the text begins with a step of the transaction: there the statements after the steps go in
        // a savepoint of ours.
        const bool ownSavepoint = statements.front().kind == Statement::Kind::Step;
        Statement together;
        QStringList texts;
        std::vector<const Statement*> answers; // at each result of the text; none at our savepoint's
        std::optional<size_t> savepointAt;
        for (const Statement& statement : statements) {
            if (ownSavepoint && !savepointAt && statement.kind == Statement::Kind::Plain) {
                savepointAt = answers.size();
                texts << m_dialect.savepoint(statementSavepoint);
                answers.push_back(nullptr);
            }
            texts << statement.text;
            answers.push_back(&statement);
            together.parameters.insert(together.parameters.end(), statement.parameters.begin(),
                                       statement.parameters.end());
        }
        if (savepointAt) {
            texts << m_dialect.release(statementSavepoint);
            answers.push_back(nullptr);
        }
        together.text = texts.join("; ");
        std::vector<Result> results = execute(Prepared(m_link), together, answers);

        Result& refused = results.back();
        if (!refused.succeeded() && refused.outcome != Outcome::Lost && savepointAt) {
            // The driver tells a refusal of the whole text, not of its part. Where what came after the steps
            // is undone, the steps were done and the refusal was of what came after them; otherwise of the
            // steps, and the transaction stays as they left it.
            const Result undone = run({.text = m_dialect.rollbackTo(statementSavepoint) + "; "
                                               + m_dialect.release(statementSavepoint),
                                       .kind = Statement::Kind::Step});
            if (undone.outcome == Outcome::Lost)
                refused = undone;
            else if (undone.succeeded() && results.size() < *savepointAt + 2)
                results.insert(results.end() - 1, *savepointAt + 2 - results.size(), Result());
        }
        // A refusal of our savepoint is told as the statement's that it was for.
        std::vector<Result> theirs;
        for (size_t place = 0; place < results.size(); ++place) {
            if (answers[place])
                theirs.push_back(std::move(results[place]));
            else if (!results[place].succeeded() && place + 1 == answers.size())
                theirs.back() = std::move(results[place]);
            else if (!results[place].succeeded())
                theirs.push_back(std::move(results[place]));
        }
        return theirs;
    }

private:
    /// A statement's savepoint among the steps of a transaction in one text.
    static constexpr char statementSavepoint[] = "talmira_sentencia";

    Result execute(SQLHSTMT handle, const Statement& statement)
    {
        return execute(handle, statement, {&statement}).front();
    }

    /// Runs `statement` and reads its results in order, each as the statement in `answers` at its place
    /// asks, and those of none, the driver's own steps, walked past: up to the first that is refused.
    std::vector<Result> execute(SQLHSTMT handle, const Statement& statement,
                                const std::vector<const Statement*>& answers)
    {
        if (m_driverStopsStatements)
            odbc::SQLSetStmtAttr(handle, SQL_ATTR_QUERY_TIMEOUT, SQLPOINTER(SQLULEN(statementSeconds)), 0);
        std::vector<Binding> bindings(statement.parameters.size());
        for (size_t index = 0; index < bindings.size(); ++index)
            bindings[index].bind(handle, SQLUSMALLINT(index + 1), statement.parameters[index]);
        const auto closeAtEnd = qScopeGuard([handle] { odbc::SQLFreeStmt(handle, SQL_CLOSE); });

        {
            const std::lock_guard hold(m_runningLock);
            m_running = handle;
            m_cancelled = false;
        }
        const auto notRunning = qScopeGuard([this] {
            const std::lock_guard hold(m_runningLock);
            m_running = nullptr;
        });
        const bool prepared = answers.size() == 1 && statement.effect != Statement::Effect::Unknown;
        SQLRETURN code =
            prepared ? odbc::SQLExecute(handle) : odbc::SQLExecDirectW(handle, wide(statement.text), SQL_NTS);
        std::vector<Result> results;
        static const Statement step{.kind = Statement::Kind::Step};
        for (const Statement* answered : answers) {
            if (!results.empty() && (code = odbc::SQLMoreResults(handle)) == SQL_NO_DATA)
                break;
            results.push_back(readResult(handle, code, answered ? *answered : step));
            if (!results.back().succeeded())
                break;
        }
        return results;
    }

    /// The result on which the handle stands, after `code`, read to its end.
    Result readResult(SQLHSTMT handle, SQLRETURN code, const Statement& statement)
    {
        const bool freeText = statement.effect == Statement::Effect::Unknown;
        if (code == SQL_NO_DATA)
            return {.warnings = warnings(handle)};
        if (!SQL_SUCCEEDED(code))
            return failureOrCut(handle, statement, {});

        Result result{.warnings = code == SQL_SUCCESS_WITH_INFO ? warningsTold(handle) : QStringList()};
        if (freeText)
            describe(handle, result);
        const std::vector<Mask>& masks = freeText ? result.columnMasks : statement.columns;
        if (masks.empty()) {
            SQLLEN count = 0;
            odbc::SQLRowCount(handle, &count);
            result.affected = std::max<SQLLEN>(count, 0);
            return result;
        }
        if (!freeText && BlockReader::serves(masks)) {
            if (!BlockReader(masks, m_dialect.deliversUtf8Texts(), m_block)
                     .read(handle, result, statement.mayDeliver))
                return failure(SQL_HANDLE_STMT, handle);
            return result;
        }
        RowBudget budget(statement);
        while (SQL_SUCCEEDED(code = odbc::SQLFetch(handle))) {
            if (budget.isFull(result))
                return result;
            std::vector<Value> row;
            row.reserve(masks.size());
            for (const Mask& mask : masks) {
                const auto column = SQLUSMALLINT(row.size() + 1);
                std::optional<Value> value;
                if (budget.boundsBytes() && mask.isText()) {
                    // A long text is read no further than the room that is left for it.
                    const size_t room = budget.roomAfter(heldBytes(row));
                    bool over = false;
                    const auto text = readText(handle, column, qsizetype(room / sizeof(QChar)), &over);
                    if (over) {
                        RowBudget::cutAtBytes(result);
                        return result;
                    }
                    if (text)
                        value = mask.conform(*text);
                } else {
                    value = read(handle, column, mask);
                }
                if (!value)
                    return failure(SQL_HANDLE_STMT, handle);
                row.push_back(std::move(*value));
            }
            if (!budget.take(result, std::move(row)))
                return result;
        }
        if (code != SQL_NO_DATA)
            return failureOrCut(handle, statement, std::move(result));
        return result;
    }

    /// A failure; but a statement under a byte budget that the server stopped at a limit (a state of class
    /// 54, as for a value beyond the server's own limits) was cut there, and the rows read before stand.
    Result failureOrCut(SQLHSTMT handle, const Statement& statement, Result&& before) const
    {
        Result failed = failure(SQL_HANDLE_STMT, handle);
        if (statement.byteLimit == 0 || !failed.sqlState.startsWith(u"54"))
            return failed;
        RowBudget::cutAtBytes(before);
        return std::move(before);
    }

    bool cancelled() const
    {
        const std::lock_guard hold(m_runningLock);
        return m_cancelled;
    }

    bool isDead() const
    {
        SQLUINTEGER dead = SQL_CD_FALSE;
        return SQL_SUCCEEDED(odbc::SQLGetConnectAttrW(m_link, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr))
               && dead == SQL_CD_TRUE;
    }

    Result onLink(SQLRETURN code) const
    {
        return SQL_SUCCEEDED(code) ? Result() : failure(SQL_HANDLE_DBC, m_link);
    }

    /// What the driver keeps of the server's warnings and notices about the statement that ran.
    static QStringList warnings(SQLHSTMT handle)
    {
        QStringList told;
        for (SQLSMALLINT record = 1;; ++record) {
            char16_t state[6] = {};
            char16_t message[1024] = {};
            SQLINTEGER native = 0;
            if (!SQL_SUCCEEDED(odbc::SQLGetDiagRecW(
                    SQL_HANDLE_STMT, handle, record, reinterpret_cast<SQLWCHAR*>(state), &native,
                    reinterpret_cast<SQLWCHAR*>(message), std::size(message) - 1, nullptr)))
                break;
            if (told.size() == Result::mostWarnings) {
                told << "…";
                break;
            }
            told << QString::fromUtf16(message).trimmed();
        }
        return told;
    }

    /// The warnings of a statement that the driver said came with some. The PostgreSQL driver keeps a
    /// statement's notices as one text whose length it holds in 16 bits, and so gives none, or a few words of
    /// the first, of notices that together pass some tens of kilobytes: that they were given is then said.
    static QStringList warningsTold(SQLHSTMT handle)
    {
        QStringList told = warnings(handle);
        if (told.isEmpty())
            told << "El servidor dio avisos sobre la sentencia, pero el controlador de la base de datos no "
                    "entregó sus palabras.";
        return told;
    }

    Result failure(SQLSMALLINT type, SQLHANDLE handle) const
    {
        char16_t state[6] = {};
        char16_t message[1024] = {};
        SQLINTEGER native = 0;
        // The driver may tell a server's error first under a general state of class 01, as a warning, and its
        // true state (53400 for the temporary files' bound) in a later record: the failure is told by the
        // first record of another class, where there is one.
        for (SQLSMALLINT record = 1;; ++record) {
            char16_t recordState[6] = {};
            char16_t recordMessage[1024] = {};
            SQLINTEGER recordNative = 0;
            if (!SQL_SUCCEEDED(odbc::SQLGetDiagRecW(
                    type, handle, record, reinterpret_cast<SQLWCHAR*>(recordState), &recordNative,
                    reinterpret_cast<SQLWCHAR*>(recordMessage), std::size(recordMessage) - 1, nullptr)))
                break;
            const bool warning = recordState[0] == u'0' && recordState[1] == u'1';
            if (record > 1 && warning)
                continue;
            std::copy(std::begin(recordState), std::end(recordState), std::begin(state));
            std::copy(std::begin(recordMessage), std::end(recordMessage), std::begin(message));
            native = recordNative;
            if (!warning)
                break;
        }
        const QString sqlState = QString::fromUtf16(state);
        // Class 08 is the link itself, on every server; a driver may fail a step of its own on a broken link
        // with a state of no class, and then knows that the link is dead.
        Outcome outcome = sqlState.startsWith(u"08") ? Outcome::Lost : m_dialect.classify(sqlState, native);
        // Its words then speak of that step ("internal SAVEPOINT failed" after a server restarted), which the
        // user never asked for: what is true is that the link broke.
        const bool failedOnADeadLink = outcome == Outcome::Failed && isDead();
        if (failedOnADeadLink)
            outcome = Outcome::Lost;
        // Stopped by its time-out, or by another session's cancel: a wait of the server's, not a silent link,
        // and not the user's cancel.
        const Dialect::Stop stop =
            outcome == Outcome::Failed && !cancelled() ? m_dialect.stopped(sqlState) : Dialect::Stop::No;
        return {
            .outcome = outcome,
            .errorCode = native,
            .sqlState = sqlState,
            .errorText = failedOnADeadLink ? QString("la conexión se cortó antes de que llegara la respuesta")
                         : sqlState.isEmpty()
                             ? QString::fromUtf16(message).simplified()
                             : QString("%1 [%2]").arg(QString::fromUtf16(message).simplified(), sqlState),
            .lead =
                outcome == Outcome::Lost ? "Se perdió la conexión con el servidor de la base de datos."
                : stop == Dialect::Stop::TimeOut
                    ? "El servidor de la base de datos detuvo la operación porque pasó del tiempo que se le "
                      "deja; la conexión sigue abierta."
                : stop == Dialect::Stop::TimeOutOrCancel
                    ? "El servidor de la base de datos detuvo la operación, porque pasó del tiempo que se le "
                      "deja o porque la canceló quien administra el servidor; la conexión sigue abierta."
                    : "El servidor de la base de datos rechazó la operación."};
    }

    const Dialect& m_dialect;
    Environment m_environment;
    Link m_link{SQLHANDLE(m_environment)};
    std::unordered_map<QString, Prepared> m_prepared;
    std::vector<SQLLEN> m_block;
    mutable std::mutex m_runningLock; ///< Another thread's cancel meets the statement under way, or none.
    SQLHSTMT m_running = nullptr;
    bool m_cancelled = false; ///< Whether the statement under way, or the last one, was asked to stop.
    bool m_driverStopsStatements = false; ///< Where the server has no time-out of its own.
};

} // namespace

std::unique_ptr<Driver> openOdbc(const DatabaseSettings& settings)
{
    return std::make_unique<OdbcDriver>(settings);
}

} // namespace talmira
