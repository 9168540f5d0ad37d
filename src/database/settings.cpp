/*
 * Looks up each setting in turn in a TALMIRA_ environment variable, the ini file and the caller's
 * fallback, and takes the first that is not empty. The file goes through a line reader of its own,
 * and its permissions are tightened when its keys show that it holds a secret.
 * `DatabaseSettings::load` gathers the database's values this way. Apart from that, two patterns
 * find login attributes, one in connection strings and one in messages that quote them.
 */
#include "database/settings.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include <stdexcept>

namespace talmira {

namespace {

/// QSettings would take a semicolon for a comment and a comma for a list, and so cut connection strings and
/// passwords. Here a value is the rest of its line.
bool readPlainIni(QIODevice& file, QSettings::SettingsMap& values)
{
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Only the first `=` parts key from value, so `connection_string=DSN=a;UID=b` gives
        // `DSN=a;UID=b`. Keys are lowered because the look-up is by lower-case names.
        const QString key = line.section(u'=', 0, 0).trimmed().toLower();
        QString value = line.section(u'=', 1).trimmed();
        // One outer pair of quotes is dropped, which lets a value keep spaces at its ends. The
        // size test keeps a lone quote from counting as both.
        if (value.size() > 1 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        if (line.contains(u'=') && !key.startsWith(u';') && !key.startsWith(u'#'))
            values.insert(key, value);
    }
    return true;
}

void keepSecretsPrivate(const QSettings& file)
{
    const QStringList keys = file.allKeys();
    // The filter matches part of a key, so `console_password` and `writer_password` count too.
    const bool holdsSecret = !keys.filter("password").isEmpty() || keys.contains("connection_string");
    if (holdsSecret && (QFile::permissions(file.fileName()) & (QFile::ReadGroup | QFile::ReadOther)))
        QFile::setPermissions(file.fileName(), QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/talmira/talmira.ini";
}

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/talmira";
}

QString setting(const QString& key, const QString& fallback)
{
    // Static, so that the format is registered once: QSettings has room for only a few custom
    // ones.
    static const auto format = QSettings::registerFormat("ini", readPlainIni, nullptr);
    const QSettings file(settingsFile(), format);
    // A file that does not exist is no error to QSettings: the fallbacks then apply.
    if (file.status() != QSettings::NoError)
        throw std::runtime_error(
            ("No se pudo leer el archivo de configuración " + settingsFile() + '.').toStdString());
    keepSecretsPrivate(file);

    // An empty variable counts as unset, and so cannot blank a value of the file.
    const QString overriding = qEnvironmentVariable(("TALMIRA_" + key.toUpper()).toLatin1());
    const QString value = overriding.isEmpty() ? file.value(key).toString() : overriding;
    return value.isEmpty() ? fallback : value;
}

namespace {

const QString loginNames = "PWD|PASSWORD|UID|USERNAME|USER";

} // namespace

const QRegularExpression& loginAttribute()
{
    // A value in braces may hold `;` and a doubled brace: `PWD={a;b}}c}` is matched whole.
    static const QRegularExpression attribute(
        QString(R"((^|;)\s*(%1)\s*=\s*(\{(?:[^}]|\}\})*\}|[^;]*))").arg(loginNames),
        QRegularExpression::CaseInsensitiveOption);
    return attribute;
}

QString withoutLogins(QString text)
{
    // In a message the string may stand between quotes, and its last brace be missing. The attribute is
    // blotted out, not its letters, which would blot out words that merely contain them.
    static const QRegularExpression quoted(
        QString(R"((^|[;'"\s])\s*(%1)\s*=\s*(\{(?:[^}]|\}\})*\}?|[^;'"]*))").arg(loginNames),
        QRegularExpression::CaseInsensitiveOption);
    // Separator and name stay: `UID=a;PWD=b` becomes `UID=********;PWD=********`.
    return text.replace(quoted, "\\1\\2=********");
}

Engine engineNamed(const QString& name)
{
    for (const auto& [known, engine] :
         {std::pair(u"sqlite", Engine::Sqlite), std::pair(u"postgresql", Engine::PostgreSql),
          std::pair(u"sqlserver", Engine::SqlServer)}) {
        if (name.toLower() == QStringView(known))
            return engine;
    }
    throw std::runtime_error(
        QString("Motor de base de datos desconocido «%1»: use sqlite, postgresql o sqlserver.")
            .arg(name)
            .toStdString());
}

DatabaseSettings DatabaseSettings::load()
{
    // `readOnly`, `typedText` and `fetchInBlocks` are not settings and keep their false defaults.
    return {.engine = engineNamed(setting("engine", "sqlite")),
            .sqliteFile = setting("sqlite_file", dataFolder() + "/talmira.sqlite"),
            .dataSource = setting("data_source", "vursql"),
            .connectionString = setting("connection_string"),
            .user = setting("user", "orvenda"),
            .password = setting("password"),
            .consoleUser = setting("console_user", "orvenda_consulta"),
            .consolePassword = setting("console_password"),
            .writerUser = setting("writer_user", "orvenda_sql"),
            .writerPassword = setting("writer_password")};
}

} // namespace talmira
