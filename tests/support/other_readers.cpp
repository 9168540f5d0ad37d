#include "support/other_readers.h"

#include <QProcess>

namespace talmira {

QStringList outputOf(const QString& program, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120'000) && process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList python(const QString& script, const QString& path)
{
    return outputOf("/usr/bin/python3", {"-c", "import sys\npath = sys.argv[1]\n" + script, path});
}

DataTable awkwardTable()
{
    return {{{"NOMBRE", chars(12)}, {"LITROS", digits(5, 2)}, {"CODIGO", digits(10)}, {"FECHA", date()}},
            {{"ÑANDÚ \"€\"", -1234.56_d, 9000000001, QDate(2024, 2, 29)},
             {"007", 0.1_d, 0, QDate()},
             {"=1+1", 99999.99_d, -7, QDate(1999, 12, 31)}}};
}

} // namespace talmira
