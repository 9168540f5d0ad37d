#include "database/console/logins.h"
#include "database/engines/driver.h"
#include "database/engines/row_budget.h"
#include "values/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <atomic>
#include <map>
#include <optional>
#include <unordered_map>

namespace talmira {

namespace {

using Prepared = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

QString storedMoment(DateTime moment)
{
    const QDate day = moment.isEmpty() ? storedEmptyDate : moment.date();
    return day.toString(Qt::ISODate) + ' ' + moment.time().toString(Qt::ISODate);
}

DateTime momentOf(QStringView stored)
{
    return DateTime(QDate::fromString(stored.left(10), Qt::ISODate),
                    QTime::fromString(stored.mid(11, 8), Qt::ISODate));
}

void bind(sqlite3_stmt* statement, int place, const Value& value)
{
    if (value.is<qint64>()) {
        sqlite3_bind_int64(statement, place, value.toInteger());
    } else if (value.is<Decimal>()) {
        const double number = value.toDecimal().toDouble();
        if (Decimal::fromDouble(number) != value.toDecimal())
            throw DatabaseError("Desbordamiento numérico: SQLite guarda 15 cifras de " + value.display()
                                + '.');
        sqlite3_bind_double(statement, place, number);
    } else {
        const QByteArray text =
            (value.is<QString>() ? value.toText() : storedMoment(value.toDateTime())).toUtf8();
        sqlite3_bind_text(statement, place, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

/// Whether the stored text is `known` exactly. Only plain ASCII is compared; anything else counts as
/// different, which costs a conversion and nothing more.
bool isSameText(const char* bytes, int size, const QString& known)
{
    if (known.isEmpty() || known.size() != size)
        return false;
    const QChar* characters = known.constData();
    for (int index = 0; index < size; ++index) {
        if (uchar(bytes[index]) >= 0x80 || characters[index].unicode() != uchar(bytes[index]))
            return false;
    }
    return true;
}

/// A value's bytes as a text. SQLite hands over no pointer for a value that is there when it finds no memory
/// to make it a text or to end it (SQLITE_NOMEM), as under a heap bound: then there is nothing.
std::optional<QByteArrayView> textOf(sqlite3_stmt* statement, int column)
{
    const int type = sqlite3_column_type(statement, column); // asked before a conversion makes it undefined
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!bytes)
        return type == SQLITE_NULL ? std::optional<QByteArrayView>(QByteArrayView()) : std::nullopt;
    return QByteArrayView(bytes, sqlite3_column_bytes(statement, column));
}

/// `above` is the value that this column had in the row before: codes, flags and names repeat down a column,
/// and a text equal to it shares its storage instead of being converted and fitted again. Nothing when SQLite
/// ran out of memory for the value.
std::optional<Value> read(sqlite3_stmt* statement, int column, const Mask& mask, QString& above)
{
    if (mask.isNumber()) {
        if (sqlite3_column_type(statement, column) == SQLITE_FLOAT)
            return mask.conform(Decimal::fromDouble(sqlite3_column_double(statement, column)));
        // A whole number is already as the mask keeps it.
        const qint64 number = sqlite3_column_int64(statement, column);
        return mask.decimals > 0 ? Value(Decimal(number)) : Value(number);
    }
    const std::optional<QByteArrayView> text = textOf(statement, column);
    if (!text)
        return std::nullopt;
    if (!mask.isText())
        return mask.conform(momentOf(QString::fromUtf8(*text)));
    if (!isSameText(text->data(), int(text->size()), above))
        above = fitted(QString::fromUtf8(*text), mask.width);
    return above;
}

/// The mask of a free text's column: from its declared type or else from its value in the current row.
Mask describe(sqlite3_stmt* statement, int column)
{
    const QByteArray type = QByteArray(sqlite3_column_decltype(statement, column)).toUpper();
    int size = 0;
    int scale = 0;
    if (std::sscanf(type, "VARCHAR(%d)", &size) == 1)
        return chars(size);
    if (std::sscanf(type, "NUMERIC(%d,%d)", &size, &scale) == 2)
        return digits(size - scale, scale);
    if (type.startsWith("DATE"))
        return type == "DATE" ? date() : dateTime().withSeconds();
    const int kind = sqlite3_column_type(statement, column);
    if (type.contains("INT") || kind == SQLITE_INTEGER)
        return digits(18);
    return kind == SQLITE_FLOAT ? digits(14, 4) : longText();
}

/// A folder that the program makes for a database is its user's alone, and so is each one above it that it
/// has to make too.
void makePrivateFolder(const QString& path)
{
    const QDir folder(path);
    if (path.isEmpty() || folder.exists())
        return;
    makePrivateFolder(QFileInfo(folder.absolutePath()).path());
    QDir().mkdir(folder.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

/// The file holds every record and every password hash, so a new one can be read by its user alone. SQLite
/// gives the journal, the WAL and the shared-memory file the permissions of the database file, so they
/// follow. A file that exists keeps the permissions that it has: several users may share it on purpose.
void createPrivately(const QString& file)
{
    makePrivateFolder(QFileInfo(file).absolutePath());
    QFile created(file);
    if (!created.exists())
        created.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
}

/// Typed text on a read-only file may read, but neither write, nor reach another file, nor load code, nor
/// read a hidden column. query_only already stops writes to the file; this also stops those to a temporary
/// table, and gives each refusal a plain reason.
int readOnlyAuthorizer(void*, int action, const char* first, const char* second, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ: {
        const auto same = [](const char* name, const QString& known) {
            return name && known.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0;
        };
        const bool hidden = std::ranges::any_of(hiddenColumns(), [&](const Term& column) {
            return same(first, column.table()->name()) && same(second, column.name());
        });
        return hidden ? SQLITE_DENY : SQLITE_OK;
    }
    case SQLITE_FUNCTION:
        // The tokenizer's function tells an address of the program's memory.
        return qstricmp(second, "load_extension") == 0 || qstricmp(second, "fts3_tokenizer") == 0
                   ? SQLITE_DENY
                   : SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

/// Typed text on a file that it may write: see `DatabaseSettings::typedText`. A temporary trigger runs on
/// this connection alone, where each of its statements comes here too.
int keptRowsAuthorizer(void*, int action, const char* first, const char* second, const char*, const char*)
{
    const auto kept = [](const char* name) {
        return name && std::ranges::any_of(allTables(), [name](const Table* table) {
                   return table->keepsRows()
                          && table->name().compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0;
               });
    };
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_DROP_TABLE:
        return kept(first) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_ALTER_TABLE:
    case SQLITE_DROP_TRIGGER:
    // An index of its own could refuse every row that the program adds, or let the text's rows alone in.
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_INDEX:
        return kept(second) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_CREATE_TRIGGER:
    // A file that ATTACH or VACUUM INTO makes takes the process's default permissions, readable by every
    // user of the computer; VACUUM INTO writes the whole database there, hashes and all.
    case SQLITE_ATTACH:
        return SQLITE_DENY;
    case SQLITE_PRAGMA:
        return qstricmp(first, "writable_schema") == 0 ? SQLITE_DENY : SQLITE_OK;
    default:
        return SQLITE_OK;
    }
}

/// Where a hidden column lies in the file: the pages of its table, and those of any index that holds it.
struct HiddenPlace {
    int tablePage = 0;
    int column = 0;
    std::vector<int> indexPages;
};

/// While a statement under a byte budget runs, SQLite takes no more memory than the budget beyond what it
/// had: a statement that would (a long text, a row of many long values) fails there for want of memory
/// (SQLITE_NOMEM), before its values are made. A limit on a value's length would not do: printf() gives NULL
/// for a text beyond it, without a word. The bound is the library's, for all its connections; while a
/// console's text runs the others wait.
class HeapBound {
public:
    explicit HeapBound(size_t byteLimit)
        : m_before(byteLimit > 0 ? sqlite3_hard_heap_limit64(-1) : -1),
          m_softBefore(sqlite3_soft_heap_limit64(-1))
    {
        if (m_before < 0)
            return;
        const sqlite3_int64 bound = sqlite3_memory_used() + sqlite3_int64(byteLimit);
        sqlite3_hard_heap_limit64(m_before > 0 ? std::min(m_before, bound) : bound);
    }
    HeapBound(const HeapBound&) = delete;
    ~HeapBound()
    {
        if (m_before < 0)
            return;
        sqlite3_hard_heap_limit64(m_before);
        sqlite3_soft_heap_limit64(m_softBefore); // which the hard one lowered
    }

    bool bounds() const { return m_before >= 0; }

private:
    sqlite3_int64 m_before;
    sqlite3_int64 m_softBefore;
};

/// Up to this size the whole file is checked as it is opened, at a cost of about a millisecond a megabyte;
/// a larger one would lengthen each start noticeably, and gets its pages checked as they are read instead.
constexpr qint64 checkedWholeUpTo = 2 * 1024 * 1024;

std::atomic<bool> keepsLog = false;

class SqliteDriver : public Driver {
public:
    SqliteDriver(const QString& file, bool readOnly, bool typedText) : m_file(QDir::toNativeSeparators(file))
    {
        if (!readOnly)
            createPrivately(file);
        sqlite3* handle = nullptr;
        // One thread uses a connection, so reading each value need not take a lock.
        const int mode = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                         | SQLITE_OPEN_NOMUTEX;
        const int code = sqlite3_open_v2(file.toUtf8(), &handle, mode, nullptr);
        m_database.reset(handle);
        sqlite3_extended_result_codes(handle, true);
        if (keepsLog && code == SQLITE_OK) { // see keepSqliteLogOnClose
            int persist = 1;
            sqlite3_file_control(handle, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
        }

        sqlite3_busy_timeout(handle, 5000);
        Result result = code == SQLITE_OK ? plain("PRAGMA cell_size_check = ON") : failure(code);
        if (readOnly) {
            // The file takes no write from here, and query_only refuses one before it reaches the file.
            if (result.succeeded())
                result = plain("PRAGMA query_only = ON");
            if (!result.succeeded())
                throw DatabaseError(result);
            findHiddenColumns();
            sqlite3_set_authorizer(handle, readOnlyAuthorizer, nullptr);
            sqlite3_busy_timeout(handle, 100);
            return;
        }
        // Before the journal mode, which a file that is not in WAL yet would get written into its header.
        if (result.succeeded() && QFileInfo(file).size() <= checkedWholeUpTo)
            result = quickCheck();
        if (result.succeeded())
            result = plain("PRAGMA journal_mode = WAL");
        if (result.succeeded() && sqlite3_db_readonly(handle, "main"))
            result = failure(SQLITE_READONLY);
        if (!result.succeeded())
            throw DatabaseError(result);
        if (typedText)
            sqlite3_set_authorizer(handle, keptRowsAuthorizer, nullptr);
        // Longer waits happen in the connection, where the window keeps painting.
        sqlite3_busy_timeout(handle, 100);
    }

    Result run(const Statement& statement) override
    {
        const bool freeText = statement.effect == Statement::Effect::Unknown;
        Prepared once(nullptr, sqlite3_finalize);
        if (m_prepared.size() > maxPrepared)
            m_prepared.clear();
        Prepared& prepared =
            freeText ? once : m_prepared.try_emplace(statement.text, nullptr, sqlite3_finalize).first->second;
        if (!prepared) {
            if (Result refused = prepare(statement.text, prepared); !refused.succeeded() || !prepared)
                return refused;
            if (Result refused = refuseHiddenReads(statement.text); freeText && !refused.succeeded())
                return refused;
        }

        // Reads stay outside a transaction, so each sees what has been committed by then.
        const bool onlyReads =
            freeText ? sqlite3_stmt_readonly(prepared.get()) : statement.effect == Statement::Effect::Reads;
        if (m_damaged && !onlyReads)
            refuseDamaged();
        if (!onlyReads && !m_autoCommit && !inTransaction()) {
            if (Result refused = plain("BEGIN IMMEDIATE"); !refused.succeeded())
                return refused;
        }
        return step(prepared.get(), statement);
    }

    Result endTransaction(bool commit) override
    {
        if (m_damaged && commit)
            refuseDamaged();
        if (std::exchange(m_transactionLost, false) && commit) {
            endTransaction(false);
            return {
                .outcome = Outcome::Failed,
                .errorCode = SQLITE_ABORT,
                .errorText = "an earlier error undid the transaction",
                .lead =
                    QString("Un error anterior deshizo lo que estaba sin confirmar en el archivo de la base "
                            "de datos %1: no se guardó.")
                        .arg(m_file)};
        }
        return inTransaction() ? plain(commit ? "COMMIT" : "ROLLBACK") : Result();
    }

    Result setAutoCommit(bool on) override
    {
        m_autoCommit = on;
        return on ? endTransaction(true) : Result();
    }

    void cancel() override { sqlite3_interrupt(m_database.get()); }

    void checkIntegrity() override
    {
        if (const Result result = quickCheck(); !result.succeeded())
            throw DatabaseError(result);
    }

private:
    bool inTransaction() const { return !sqlite3_get_autocommit(m_database.get()); }

    /// Rows of a statement that this driver runs for itself, every value as text.
    std::vector<QStringList> ownRows(const QString& text) const
    {
        std::vector<QStringList> rows;
        sqlite3_stmt* handle = nullptr;
        if (sqlite3_prepare_v2(m_database.get(), text.toUtf8(), -1, &handle, nullptr) != SQLITE_OK)
            return rows;
        const Prepared own(handle, sqlite3_finalize);
        while (sqlite3_step(handle) == SQLITE_ROW) {
            QStringList& row = rows.emplace_back();
            for (int column = 0; column < sqlite3_column_count(handle); ++column)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(handle, column)));
        }
        return rows;
    }

    void findHiddenColumns()
    {
        for (const Term& column : hiddenColumns()) {
            const QString table = column.table()->name();
            HiddenPlace place;
            for (const QStringList& row :
                 ownRows(QString("SELECT type, rootpage, name FROM sqlite_schema WHERE "
                                 "tbl_name = '%1' COLLATE NOCASE")
                             .arg(table))) {
                if (row[0] == u"table") {
                    place.tablePage = row[1].toInt();
                } else if (row[0] == u"index") {
                    for (const QStringList& held :
                         ownRows(QString("SELECT name FROM pragma_index_xinfo('%1')").arg(row[2])))
                        if (held[0].compare(column.name(), Qt::CaseInsensitive) == 0)
                            place.indexPages.push_back(row[1].toInt());
                }
            }
            for (const QStringList& row :
                 ownRows(QString("SELECT cid, name FROM pragma_table_info('%1')").arg(table)))
                if (row[1].compare(column.name(), Qt::CaseInsensitive) == 0)
                    place.column = row[0].toInt();
            if (place.tablePage > 0)
                m_hidden.push_back(place);
        }
    }

    /// The authorizer is told of the columns that a text names, and not of every column that the engine then
    /// reads for it: the merged column of a USING or NATURAL join goes unnamed. What the statement's own
    /// program reads is what it reads, however the text is spelled.
    Result refuseHiddenReads(const QString& text) const
    {
        if (m_hidden.empty())
            return {};
        sqlite3_stmt* handle = nullptr;
        const int code =
            sqlite3_prepare_v2(m_database.get(), ("EXPLAIN " + text).toUtf8(), -1, &handle, nullptr);
        const Prepared program(handle, sqlite3_finalize);
        std::map<int, const HiddenPlace*> tableCursors;
        bool reads = code != SQLITE_OK;
        while (!reads && sqlite3_step(handle) == SQLITE_ROW) {
            const QByteArray opcode(reinterpret_cast<const char*>(sqlite3_column_text(handle, 1)));
            const int cursor = sqlite3_column_int(handle, 2);
            const int second = sqlite3_column_int(handle, 3);
            if (opcode.startsWith("Open") || opcode == "ReopenIdx" || opcode == "SorterOpen")
                tableCursors.erase(cursor);
            if (opcode == "OpenRead" || opcode == "OpenWrite" || opcode == "ReopenIdx") {
                for (const HiddenPlace& place : m_hidden) {
                    reads |= std::ranges::count(place.indexPages, second) > 0;
                    if (second == place.tablePage)
                        tableCursors[cursor] = &place;
                }
            } else if (opcode == "Column") {
                const auto found = tableCursors.find(cursor);
                reads = found != tableCursors.end() && found->second->column == second;
            }
        }
        if (!reads)
            return {};
        return {.outcome = Outcome::Failed,
                .errorCode = SQLITE_AUTH,
                .errorText = "access to a hidden column is prohibited",
                .lead = leadFor(SQLITE_AUTH)};
    }

    /// Fails when the check cannot be made.
    Result quickCheck()
    {
        sqlite3_stmt* handle = nullptr;
        int code = sqlite3_prepare_v2(m_database.get(), "PRAGMA quick_check", -1, &handle, nullptr);
        const Prepared check(handle, sqlite3_finalize);
        if (code == SQLITE_OK)
            code = sqlite3_step(handle);
        if (code == SQLITE_ROW
            && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(handle, 0)), "ok") == 0)
            return {};
        if (code == SQLITE_ROW || isDamage(code))
            refuseDamaged();
        return failure(code);
    }

    static bool isDamage(int code) { return (code & 0xff) == SQLITE_CORRUPT; }

    /// Undoes what this connection has pending, and writes nothing more: whatever would be written now could
    /// rest on what the damage changed.
    [[noreturn]] void refuseDamaged()
    {
        if (inTransaction())
            plain("ROLLBACK");
        m_damaged = true;
        throw DatabaseError(
            QString("El archivo de la base de datos %1 está dañado: no se escribe nada en él. "
                    "Recupere una copia de seguridad.")
                .arg(m_file));
    }

    Result prepare(const QString& text, Prepared& prepared)
    {
        const QByteArray bytes = text.toUtf8();
        sqlite3_stmt* handle = nullptr;
        const char* rest = nullptr;
        const int code = sqlite3_prepare_v2(m_database.get(), bytes, -1, &handle, &rest);
        prepared.reset(handle);
        if (isDamage(code))
            refuseDamaged();
        if (code != SQLITE_OK)
            return failure(code);
        if (!QByteArray(rest).trimmed().isEmpty())
            return {.outcome = Outcome::Failed,
                    .errorCode = SQLITE_MISUSE,
                    .errorText = "one statement at a time",
                    .lead = leadFor(SQLITE_MISUSE)};
        return {};
    }

    Result step(sqlite3_stmt* handle, const Statement& statement)
    {
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> resetAtEnd(handle, sqlite3_reset);
        int place = 0;
        for (const Value& value : statement.parameters)
            bind(handle, ++place, value);

        Result result;
        const bool wasInTransaction = inTransaction();
        const int changesBefore = sqlite3_total_changes(m_database.get());
        const HeapBound heapBound(statement.byteLimit);
        int code = sqlite3_step(handle);
        // A query that would have taken more memory than the budget stopped there, as at the budget itself.
        const auto passedTheBudget = [&] {
            return (code & 0xff) == SQLITE_NOMEM && heapBound.bounds() && sqlite3_stmt_readonly(handle);
        };
        // Describing a statement that failed would put "column index out of range" in place of its reason.
        const bool freeText = statement.effect == Statement::Effect::Unknown;
        const bool described = freeText && (code == SQLITE_ROW || code == SQLITE_DONE || passedTheBudget());
        for (int column = 0; described && column < sqlite3_column_count(handle); ++column) {
            result.columnNames << sqlite3_column_name(handle, column);
            result.columnMasks.push_back(describe(handle, column));
        }
        const std::vector<Mask>& masks = freeText ? result.columnMasks : statement.columns;
        std::vector<QString> above(masks.size());
        RowBudget budget(statement);
        for (; code == SQLITE_ROW; code = sqlite3_step(handle)) {
            if (budget.isFull(result))
                return result;
            // A row whose values will not fit is not converted; one for which SQLite found no memory stops
            // the read as the budget does, the heap bound being the budget's.
            const auto outOfMemory = [&] {
                if (!heapBound.bounds())
                    return failure(SQLITE_NOMEM);
                RowBudget::cutAtBytes(result);
                return std::move(result);
            };
            if (budget.boundsBytes()) {
                const std::optional<size_t> bytes = rowBytes(handle, int(masks.size()));
                if (!bytes)
                    return outOfMemory();
                if (*bytes > budget.roomAfter(0)) {
                    RowBudget::cutAtBytes(result);
                    return result;
                }
            }
            std::vector<Value> row;
            row.reserve(masks.size());
            for (const Mask& mask : masks) {
                const int column = int(row.size());
                std::optional<Value> value = read(handle, column, mask, above[column]);
                if (!value)
                    return outOfMemory();
                row.push_back(std::move(*value));
            }
            if (!budget.take(result, std::move(row)))
                return result;
        }
        if (passedTheBudget()) {
            RowBudget::cutAtBytes(result);
            return result;
        }
        if (isDamage(code))
            refuseDamaged();
        if (code != SQLITE_DONE) {
            // A full disk can undo the whole transaction; what follows must not be committed as if it were
            // whole.
            m_transactionLost |= wasInTransaction && !inTransaction();
            return failure(code);
        }
        result.affected = sqlite3_total_changes(m_database.get()) - changesBefore;
        return result;
    }

    /// What the current row's values will take in memory once read: a text as many UTF-16 units as it has
    /// characters, a blob (read as text) up to one a byte. Nothing when SQLite found no memory for a text.
    static std::optional<size_t> rowBytes(sqlite3_stmt* handle, int columns)
    {
        size_t bytes = 0;
        for (int column = 0; column < columns; ++column) {
            bytes += sizeof(Value);
            const int type = sqlite3_column_type(handle, column);
            if (type == SQLITE_BLOB) {
                bytes += size_t(sqlite3_column_bytes(handle, column)) * sizeof(QChar);
            } else if (type == SQLITE_TEXT) {
                const std::optional<QByteArrayView> text = textOf(handle, column);
                if (!text)
                    return std::nullopt;
                size_t units = 0;
                for (const char byte : *text) // each lead byte, and a second unit beyond the BMP
                    units += ((uchar(byte) & 0xc0) != 0x80) + (uchar(byte) >= 0xf0);
                bytes += units * sizeof(QChar);
            }
        }
        return bytes;
    }

    Result plain(const char* text)
    {
        const int code = sqlite3_exec(m_database.get(), text, nullptr, nullptr, nullptr);
        return code == SQLITE_OK ? Result() : failure(code);
    }

    Result failure(int code) const
    {
        const bool duplicate = code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE;
        const bool busy = (code & 0xff) == SQLITE_BUSY;
        // Without a handle, as when the file could not be opened at all, the code has the only words.
        const QString said = m_database && sqlite3_errcode(m_database.get()) == code
                                 ? QString::fromUtf8(sqlite3_errmsg(m_database.get()))
                                 : QString::fromUtf8(sqlite3_errstr(code));
        return {.outcome = duplicate ? Outcome::Duplicate
                           : busy    ? Outcome::Locked
                                     : Outcome::Failed,
                .errorCode = code,
                .errorText = said,
                .lead = leadFor(code)};
    }

    /// The folder of the file, or the nearest one above it that exists, where it has still to be made.
    QString folderOfFile() const
    {
        QFileInfo folder(QFileInfo(m_file).absolutePath());
        while (!folder.exists() && !folder.isRoot() && folder.absoluteFilePath() != folder.absolutePath())
            folder = QFileInfo(folder.absolutePath());
        return folder.absoluteFilePath();
    }

    /// Whether a file can be made in the folder, which is what SQLite needs for the files beside its own;
    /// the folder's permission bits do not tell it all (a folder mounted read-only, say).
    bool folderTakesFiles() const
    {
        QTemporaryFile probe(folderOfFile() + "/.talmira-XXXXXX");
        return probe.open();
    }

    /// Every failure is told with the file's name, for a station may have more than one.
    QString leadFor(int code) const
    {
        const int kind = code & 0xff;
        // A disk that is full may fail a write as one of reading or writing, or of mapping shared memory.
        const QStorageInfo disk(folderOfFile());
        if (kind == SQLITE_IOERR && disk.isValid() && disk.bytesAvailable() < 1024 * 1024)
            code = SQLITE_FULL;
        const bool mayBeTheFolder = kind == SQLITE_CANTOPEN || kind == SQLITE_READONLY || kind == SQLITE_PERM;
        if (mayBeTheFolder && QFileInfo(folderOfFile()).isDir() && !folderTakesFiles())
            return QString(
                       "No se puede escribir en la carpeta %1, donde está el archivo de la base de datos %2.")
                .arg(QDir::toNativeSeparators(folderOfFile()), m_file);
        switch (code & 0xff) {
        case SQLITE_FULL:
            return QString("No queda sitio en el disco para el archivo de la base de datos %1: no se guardó "
                           "lo que no estaba confirmado.")
                .arg(m_file);
        case SQLITE_IOERR:
            return QString("No se pudo leer o escribir el archivo de la base de datos %1.").arg(m_file);
        case SQLITE_CANTOPEN:
            return QString("No se pudo abrir el archivo de la base de datos %1.").arg(m_file);
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return QString("No se puede escribir en el archivo de la base de datos %1.").arg(m_file);
        case SQLITE_NOTADB:
            return QString("El archivo %1 no es una base de datos.").arg(m_file);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QString("El archivo de la base de datos %1 está ocupado por otro programa.").arg(m_file);
        default:
            return QString("La base de datos %1 rechazó la operación.").arg(m_file);
        }
    }

    QString m_file;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> m_database{nullptr, sqlite3_close_v2};
    std::unordered_map<QString, Prepared> m_prepared;
    bool m_autoCommit = false;
    bool m_transactionLost = false;
    bool m_damaged = false;
    std::vector<HiddenPlace> m_hidden; ///< Of a read-only connection, which may not read them.
};

} // namespace

void keepSqliteLogOnClose()
{
    keepsLog = true;
}

std::unique_ptr<Driver> openSqlite(const QString& file, bool readOnly, bool typedText)
{
    return std::make_unique<SqliteDriver>(file, readOnly, typedText);
}

} // namespace talmira
