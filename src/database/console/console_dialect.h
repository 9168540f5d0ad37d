#pragma once

// What an engine gives the SQL console to open a typed text alone as a cursor and read its rows measured, so
// that whatever the text gives, the station takes no more than its limits.

#include <QString>
#include <QStringList>

#include <optional>

namespace talmira {

/// The most temporary files that a statement of either login of the SQL console may make on a server, in
/// megabytes: a bound that the server's administrator sets on both logins' roles.
inline constexpr int consoleTempFileMegabytes = 256;

class ConsoleDialect {
public:
    virtual ~ConsoleDialect() = default;

    /// The steps by which typed text is opened alone as a cursor named "consulta", never pasted into another
    /// statement, and its rows read. On the read-only login they run after `Dialect::readOnlyTransaction`,
    /// in one transaction that is then undone.
    struct TextCursor {
        /// Opens the text, its one parameter, as the cursor.
        QString open;
        /// Describes the cursor's columns without reading a row.
        QString describe;
        /// Reads no more of the cursor's rows than the last parameter, each as one text of the row's values,
        /// so long as they take no more than the first parameter's bytes as the program holds them (two
        /// bytes a character) and none more than the second's; an empty text in place of the row that would
        /// pass says that the rows were cut there. The rows read stop too once they take the third
        /// parameter's bytes, and no row at all says that the cursor has none left. A server's error that
        /// stopped the reading comes as the last row, its state and then its words, and not as the
        /// statement's failure, so that it does not depend on how a driver reports an error that follows
        /// rows.
        QString readMeasured;
        /// Reads every row, where no limit is given.
        QString readAll;
    };
    /// None where the engine cannot measure a row before it sends it: the text then goes as it is.
    virtual std::optional<TextCursor> textCursor() const { return std::nullopt; }
    /// What the program's login creates with the schema for typed text: a function that opens the text alone
    /// as that cursor, and one that reads its next rows measured; empty where the engine has none.
    virtual QStringList textFunctions() const { return {}; }
    /// Gives 1 once the server's administrator has taken those functions, and with them the schema, from the
    /// login that asks, which then makes and grants nothing of them; empty where that cannot be asked.
    virtual QString schemaTaken() const { return {}; }
    /// Whether the state says that the text was not opened as a cursor, being several statements or one that
    /// gives no rows; nothing of it ran.
    virtual bool notACursor(const QString& /*sqlState*/) const { return false; }
    /// Whether the state says that the text would give rows that cannot be read as a cursor, being several
    /// statements or a copy through the client; nothing of it ran, and it is not to be sent as it stands.
    virtual bool unmeasurable(const QString& /*sqlState*/) const { return false; }
    /// Whether the state is that of a statement that met the bound of the temporary files that the server's
    /// administrator sets on both console logins' roles, where no session of theirs may lift it.
    virtual bool pastTempFiles(const QString& /*sqlState*/) const { return false; }
};

const ConsoleDialect& postgreSqlConsole();

} // namespace talmira
