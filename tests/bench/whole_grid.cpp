/*
 * Times a table view filled straight through ODBC, without Qt's SQL classes. A reader with its own
 * connection prepares and executes the statement, then hands it to a model that fetches the rows
 * in blocks of raw bytes and closes the cursor. The view is attached only after that, and this
 * order matters: the model announces no change to a view when it reads. Text is made from the
 * bytes when the view asks for a cell.
 */
#include "bench/measure.h"
#include "support/database_fixture.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <sqlext.h>

#include <cstring>

namespace talmira {

namespace {

/// The least that a reader pays which takes every value of a result out of the driver and closes it before
/// anything is shown: one call of the driver for each block of rows, each value kept as the driver handed it
/// over, and a value made into text only when the view draws it.
class WholeResult : public QAbstractTableModel {
public:
    // Expects a statement already executed. Leaves it unbound and closed but still prepared, so
    // the caller can execute it again. What an earlier read held is dropped.
    void read(SQLHSTMT statement)
    {
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        m_columns.clear();
        size_t rowBytes = 0;
        for (SQLUSMALLINT column = 1; column <= columns; ++column) {
            SQLCHAR name[128] = {};
            SQLSMALLINT type = 0, scale = 0, nullable = 0, nameLength = 0;
            SQLULEN size = 0;
            SQLDescribeColA(statement, column, name, sizeof name, &nameLength, &type, &size, &scale,
                            &nullable);
            const bool text =
                type == SQL_VARCHAR || type == SQL_CHAR || type == SQL_WVARCHAR || type == SQL_WCHAR;
            const size_t bytes = (text ? 4 * size : 64 + 7) / 8 * 8;
            m_columns.push_back({QString::fromLatin1(reinterpret_cast<char*>(name)), text, rowBytes, bytes});
            rowBytes += bytes + sizeof(SQLLEN);
        }
        m_rowBytes = rowBytes;
        m_blocks.clear();
        SQLULEN fetched = 0;
        // With the size of a row as bind type, the driver steps that many bytes from one row to
        // the next, so binding the first row of a block places all 500.
        SQLSetStmtAttr(statement, SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(rowBytes), 0);
        SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(blockRows), 0);
        // The driver writes the count of rows of a fetch here. The address is a local's, so it is
        // set anew at every read.
        SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        for (;;) {
            // A block has its own buffer, so the columns are bound again before the fetch that
            // fills it. The buffers stay where they are on the heap when the list of blocks grows.
            Block& block = m_blocks.emplace_back();
            block.bytes.resize(rowBytes * blockRows);
            for (size_t column = 0; column < m_columns.size(); ++column) {
                // Bound by row: each value followed by its length.
                const Column& bound = m_columns[column];
                char* place = block.bytes.data() + bound.offset;
                // Text is asked for as binary, so its bytes arrive as they are and without a
                // closing zero; the driver turns other types into characters.
                SQLBindCol(statement, SQLUSMALLINT(column + 1), bound.text ? SQL_C_BINARY : SQL_C_CHAR, place,
                           SQLLEN(bound.bytes), reinterpret_cast<SQLLEN*>(place + bound.bytes));
            }
            // The last block is added before it is known whether rows remain, and is removed if
            // none came. 1200 rows give blocks of 500, 500 and 200, and a fourth that goes.
            if (!SQL_SUCCEEDED(SQLFetch(statement))) {
                m_blocks.pop_back();
                break;
            }
            block.rows = int(fetched);
        }
        // The bound addresses belong to this model, while the reader's statement outlives it.
        SQLFreeStmt(statement, SQL_UNBIND);
        SQLFreeStmt(statement, SQL_CLOSE);
        m_rowCount = 0;
        for (const Block& block : m_blocks)
            m_rowCount += block.rows;
    }

    int rowCount(const QModelIndex& = {}) const override { return m_rowCount; }
    int columnCount(const QModelIndex& = {}) const override { return int(m_columns.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // Relies on every block but the last being full: row 1203 is row 203 of block 2.
        const Block& block = m_blocks[index.row() / blockRows];
        const Column& column = m_columns[index.column()];
        const char* value = block.bytes.data() + (index.row() % blockRows) * m_rowBytes + column.offset;
        SQLLEN length = 0;
        // Copied out, as the buffer holds plain chars and not SQLLEN objects.
        std::memcpy(&length, value + column.bytes, sizeof length);
        if (length == SQL_NULL_DATA)
            return QString();
        // The length can exceed the cell, since a driver reports the full length of a value it cut
        // short, so the cell's width caps it. The scan also stops at a zero byte.
        return QString::fromUtf8(value, qstrnlen(value, std::min<size_t>(length, column.bytes))).trimmed();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(m_columns[section].name)
                                                                        : QVariant();
    }

private:
    static constexpr int blockRows = 500;

    struct Column {
        QString name;
        bool text;
        // Where the value starts within a row; its length follows at offset + bytes.
        size_t offset;
        size_t bytes;
    };
    struct Block {
        std::vector<char> bytes;
        int rows = 0;
    };

    std::vector<Column> m_columns;
    std::vector<Block> m_blocks;
    size_t m_rowBytes = 0;
    int m_rowCount = 0;
};

/// A link of its own to the test's server, with the statement kept prepared from one call to the next.
class WholeReader {
public:
    WholeReader()
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment);
        // ODBC wants the version declared before a connection is allocated from the environment.
        SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION, SQLPOINTER(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_link);
        const DatabaseSettings settings = DatabaseTest::settings();
        const QString text =
            QString("%1;UID=%2;PWD=%3;").arg(settings.connectionString, settings.user, settings.password);
        const QByteArray bytes = text.toUtf8();
        if (!SQL_SUCCEEDED(SQLDriverConnectA(m_link, nullptr, (SQLCHAR*)bytes.data(), SQL_NTS, nullptr, 0,
                                             nullptr, SQL_DRIVER_NOPROMPT))) {
            SQLCHAR state[6] = {}, message[512] = {};
            SQLINTEGER native = 0;
            SQLGetDiagRecA(SQL_HANDLE_DBC, m_link, 1, state, &native, message, sizeof message, nullptr);
            throw std::runtime_error("The floor could not reach the server: "
                                     + std::string(reinterpret_cast<char*>(message)));
        }
    }
    // Frees from the inside out: a statement goes before its connection is closed, and the
    // connection before its environment.
    ~WholeReader()
    {
        if (m_statement)
            SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
        SQLDisconnect(m_link);
        SQLFreeHandle(SQL_HANDLE_DBC, m_link);
        SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
    }

    void run(const Statement& statement, WholeResult& into)
    {
        // The same text run again skips the preparation and only sends its parameters, so repeated
        // rounds pay for preparing once.
        if (statement.text != m_text) {
            if (m_statement)
                SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
            SQLAllocHandle(SQL_HANDLE_STMT, m_link, &m_statement);
            m_text = statement.text;
            const QByteArray bytes = m_text.toUtf8();
            SQLPrepareA(m_statement, (SQLCHAR*)bytes.data(), SQL_NTS);
        }
        std::vector<QByteArray> values;
        std::vector<SQLLEN> lengths(statement.parameters.size());
        for (size_t index = 0; index < statement.parameters.size(); ++index) {
            values.push_back(statement.parameters[index].toText().toUtf8());
            lengths[index] = values.back().size();
        }
        // Bound in a second loop, once the list of values has stopped growing. ODBC reads these
        // addresses only on execution, so values and lengths must live until then. An empty text
        // is declared one character wide, with its length still 0.
        for (size_t index = 0; index < values.size(); ++index)
            SQLBindParameter(m_statement, SQLUSMALLINT(index + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                             std::max<SQLULEN>(values[index].size(), 1), 0, values[index].data(),
                             values[index].size(), &lengths[index]);
        if (!SQL_SUCCEEDED(SQLExecute(m_statement)))
            throw std::runtime_error("The floor's statement failed");
        into.read(m_statement);
    }

private:
    SQLHENV m_environment = SQL_NULL_HANDLE;
    SQLHDBC m_link = SQL_NULL_HANDLE;
    SQLHSTMT m_statement = SQL_NULL_HANDLE;
    QString m_text;
};

} // namespace

BareGrid showWholeBareGrid(const Statement& statement, QSize size)
{
    // Made on the first call and kept, outside the timed part, so connecting is not counted. If
    // connecting throws, the next call tries again.
    static WholeReader reader;
    WholeResult model;
    // Declared after the model, so it is destroyed first and never points to a model that is gone.
    std::optional<QTableView> view;
    const double taken = bareMillisecondsOf([&] {
        reader.run(statement, model);
        view.emplace().setModel(&model);
        showBare(*view, size);
    });
    return {taken, model.rowCount()};
}

} // namespace talmira
