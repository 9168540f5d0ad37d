/*
 * Runs other programs on a file and returns what they read in it as lines of text. Python scripts
 * and LibreOffice go through the same runner, which waits for the process to end; a failure there
 * marks the test as failed but lets it go on.
 */
#include "support/other_readers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace talmira {

QStringList outputOf(const QString& program, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Makes the program print UTF-8, as the decoding below expects, whatever the locale of the
    // machine.
    environment.insert("LC_ALL", "C.UTF-8");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(120'000) && process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    // Blank lines are dropped: "a\n\nb\n" gives two lines, so positions in the list may differ
    // from those in the output.
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList python(const QString& script, const QString& path)
{
    // The path travels as an argument, not inside the script, so quotes or spaces in it need no
    // escaping.
    return outputOf("/usr/bin/python3", {"-c", "import sys\npath = sys.argv[1]\n" + script, path});
}

QStringList libreOfficeSheets(const QString& path)
{
    const QTemporaryDir folder;
    // Its own profile, so that runs beside each other do not wait for one another's.
    outputOf("soffice",
             {"-env:UserInstallation=" + QUrl::fromLocalFile(folder.filePath("profile")).toString(),
              "--headless", "--convert-to",
              // separator ";", quotes '"', UTF-8, from row 1, ..., every sheet to a file of its own
              "csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false,false,false,-1", "--outdir",
              folder.path(), path});
    QStringList lines;
    const QString stem = QFileInfo(path).completeBaseName();
    const QStringList sheets = QDir(folder.path()).entryList({stem + "-*.csv"}, QDir::Files, QDir::Name);
    for (const QString& sheet : sheets) {
        QFile file(folder.filePath(sheet));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << sheet.toStdString();
        // The sheet's name is cut out of the file's: with the stem "stock", "stock-Hoja1.csv"
        // loses six characters in front and ".csv" behind, and its lines begin "Hoja1: ".
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
            lines << sheet.mid(stem.size() + 1).chopped(4) + ": " + line;
    }
    return lines;
}

DataTable awkwardTable()
{
    // 9000000001 does not fit in 32 bits, 99999.99 has five digits before the point and two after,
    // and 2024-02-29 exists only in a leap year.
    return {{{"NOMBRE", chars(12)}, {"LITROS", digits(5, 2)}, {"CODIGO", digits(10)}, {"FECHA", date()}},
            {{"ÑANDÚ \"€\"", -1234.56_d, 9000000001, QDate(2024, 2, 29)},
             {"007", 0.1_d, 0, QDate()},
             {"=1+1", 99999.99_d, -7, QDate(1999, 12, 31)}}};
}

} // namespace talmira
