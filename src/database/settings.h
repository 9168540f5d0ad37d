#pragma once

#include <QRegularExpression>
#include <QString>

namespace talmira {

/// A value of the settings file in the user's configuration folder. The environment overrides it:
/// TALMIRA_SQLITE_FILE for the key "sqlite_file". Throws when the file cannot be read.
QString setting(const QString& key, const QString& fallback = {});
QString settingsFile();
/// Where the embedded database and the error log are kept.
QString dataFolder();

/// An attribute of a connection string that names a login or gives its password, in any spelling that the
/// drivers take; the first capture is the separator before it.
const QRegularExpression& loginAttribute();
/// The text with the value of every such attribute blotted out, for a message that quotes a connection
/// string.
QString withoutLogins(QString text);

enum class Engine { Sqlite, PostgreSql, SqlServer };

/// "sqlite", "postgresql" or "sqlserver"; throws for any other name.
Engine engineNamed(const QString& name);

struct DatabaseSettings {
    Engine engine = Engine::Sqlite;
    QString sqliteFile;
    QString dataSource;
    QString connectionString; ///< Used in place of the data source when given.
    QString user;
    QString password;
    /// The login over which the SQL console and the table browser run the text of users other than the
    /// administrator: it may read every table but the password hashes, and change nothing. Not for SQLite,
    /// whose file such connections open read-only.
    QString consoleUser;
    QString consolePassword;
    /// The login over which the SQL console and the table browser run the administrator's text on a server:
    /// it may read and write the rows of the program's tables, but owns nothing and may call none of the
    /// program's functions but the console's, so that what such text sets on its own login reaches only the
    /// console's sessions. Not for SQLite.
    QString writerUser;
    QString writerPassword;
    /// A connection that can only read: SQLite opens the file read-only; on a server every statement runs in
    /// a transaction of its own, read-only where the server has such, that is always rolled back.
    bool readOnly = false;
    /// A connection for text typed at run time that may write. On SQLite, where no login's rights keep the
    /// rows of a table that keeps them (`Table::keepsRows`), such text may still neither change those rows
    /// nor their table and its guards, nor make a trigger, whose statements would run unseen on the program's
    /// own connection, nor write the schema as rows.
    bool typedText = false;
    /// A result is fetched from the server a block of rows at a time, where the driver would take it whole
    /// before handing over its first row: for text that may give rows without end.
    bool fetchInBlocks = false;

    static DatabaseSettings load();
};

} // namespace talmira
