/*
 * Reads and resets the memory figures that Linux keeps for this process under /proc.
 */
#include "support/memory.h"

#include <QFile>

namespace talmira {

qint64 megabytes(const QByteArray& field)
{
    QFile status("/proc/self/status");
    EXPECT_TRUE(status.open(QFile::ReadOnly));
    for (const QByteArray& line : status.readAll().split('\n')) {
        // "VmRSS:   20480 kB" gives 20480 / 1024 = 20; a fraction of a MB is dropped.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').at(0).toLongLong() / 1024;
    }
    return 0;
}

void forgetPeak()
{
    QFile reset("/proc/self/clear_refs");
    EXPECT_TRUE(reset.open(QFile::WriteOnly));
    reset.write("5");
}

} // namespace talmira
