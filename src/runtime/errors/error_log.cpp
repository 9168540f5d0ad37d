#include "runtime/errors/error_log.h"

#include "platform/desktop.h"
#include "runtime/errors/current_error.h"
#include "values/mask.h"

#include <QDebug>
#include <QFile>

namespace talmira {

namespace {

/// One line of columns parted by tabs: when, code, level, text, context, creator and notifier.
QByteArray logLine(const DaxError& error)
{
    QStringList columns{dateTime().withSeconds().format(now()),
                        QString::number(error.code),
                        QString::number(int(error.level)),
                        error.text,
                        error.context.trimmed().replace(u'\n', " | "),
                        error.creator.toString(),
                        error.notifier.value_or(DaxProgram()).toString()};
    for (QString& column : columns)
        column = column.simplified();
    return columns.join(u'\t').toUtf8() + '\n';
}

} // namespace

void psaveerror()
{
    if (!hasCurrentError())
        return;
    const QByteArray line = logLine(*xgetError());
    QFile log(errorLogPath());
    // A log that cannot be written must not stop the batch, nor hide the error that is about to be shown.
    if (!log.open(QIODevice::Append | QIODevice::Text) || log.write(line) < 0 || !log.flush())
        qWarning().noquote() << log.fileName() << log.errorString() << line.trimmed();
}

QString errorLogPath()
{
    return userDataFolder() + "/errores.log";
}

} // namespace talmira
