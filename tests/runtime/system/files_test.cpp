/*
 * Tries the helpers for file names, temporary files, copying, listing, opening, running commands
 * and printing, mostly against real files in a folder that is removed after each test. The
 * fixture's file() creates a file and gives its path. Failures come back either as a false or zero
 * result or as a std::runtime_error, and the tests fix which of the two each case gives.
 */
#include "runtime/system/files.h"

#include "platform/desktop.h"
#include "platform/text_printing.h"
#include "runtime/system/printing.h"
#include "runtime/system/prompts.h"
#include "support/printers.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

namespace talmira {
namespace {

struct Files : testing::Test {
    QString file(const QString& name, const QByteArray& content = "x")
    {
        WriteFileFromString(folder.filePath(name), content);
        return folder.filePath(name);
    }

    QTemporaryDir folder;
};

TEST_F(Files, AFullNameIsInCapitalsButItsFolderIsLeftAlone)
{
    EXPECT_EQ(xgetFullName(" informe ", "xls"), "INFORME.XLS");
    EXPECT_EQ(xgetFullName("informe.xls", "XLS"), "INFORME.XLS");
    // A three-letter extension already present is not added twice, whatever its capitals, but
    // "xlsx" is added again.
    EXPECT_EQ(xgetFullName("libro.xlsx", "xlsx"), "LIBRO.XLSX.XLSX");
    // Only the part after the last slash is capitalised, and the ".txt" in the folder's name does
    // not pass for the file's extension.
    EXPECT_EQ(xgetFullName("/home/ana/viña.txt/año", "txt"), "/home/ana/viña.txt/AÑO.TXT");
}

TEST_F(Files, TemporaryFilesArePrivateAndThoseInUseSurvive)
{
    const QString first = getTempFile("txt");
    EXPECT_EQ(first, getTempDir() + "talmira_tests-temp-001.txt");
    // Without the execute permission on the folder, other users cannot reach the files in it.
    EXPECT_FALSE(QFile::permissions(getTempDir()) & (QFile::ExeGroup | QFile::ExeOther));

    // Office programs leave a lock file of this form beside an open document. It marks number 001
    // as in use, so the next call moves on to 002 and leaves the first file's content alone.
    const QString lock = getTempDir() + ".~lock.talmira_tests-temp-001.txt#";
    WriteFileFromString(first, "open");
    WriteFileFromString(lock, "ana");
    EXPECT_EQ(getTempFile("txt"), getTempDir() + "talmira_tests-temp-002.txt");
    EXPECT_EQ(ReadStringfromFile(first), "open");

    QFile::remove(lock);
    // With the lock gone the number is free again, and the old file is deleted before its name is
    // given out.
    EXPECT_EQ(getTempFile("txt"), first);
    EXPECT_FALSE(QFile::exists(first));
}

TEST_F(Files, ACopyReplacesItsDestinationOnlyWhenItSucceeds)
{
    const QString source = file("a.txt", "new\r\n");
    const QString destination = file("b.txt", "old");
    // Neither a source that does not exist nor a folder may cost the destination its content.
    EXPECT_FALSE(xCopyFile(folder.filePath("missing"), destination));
    EXPECT_FALSE(copyfile(folder.path(), destination));
    EXPECT_EQ(ReadStringfromFile(destination), "old");

    EXPECT_TRUE(xCopyFile(source, destination));
    // Copying a file onto itself counts as done and must not empty it first.
    EXPECT_TRUE(copyfile(destination, destination));
    EXPECT_EQ(ReadStringfromFile(destination), "new\r\n");

    // A destination that cannot be written throws here, whereas WriteFileFromString reports the
    // same case as 0 bytes.
    EXPECT_THROW(xCopyFile(source, folder.filePath("no/where")), std::runtime_error);
    EXPECT_EQ(WriteFileFromString(folder.filePath("no/where"), "x"), 0);
    EXPECT_TRUE(xDeleteFile(source));
    EXPECT_FALSE(xDeleteFile(source));
}

TEST_F(Files, AListingLeavesOutFoldersAndHiddenFiles)
{
    file("UVAS.DBF", "123");
    file(".hidden.dbf");
    file("notes.txt");
    QDir(folder.path()).mkdir("old.dbf");

    // The pattern ignores capitals, so UVAS.DBF matches. The hidden file and the folder match by
    // name and are still left out.
    const auto entries = xadir(folder.filePath("*.dbf"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "UVAS.DBF");
    EXPECT_EQ(entries[0].size, 3);
    EXPECT_GT(xdir().value().size, 0);
}

TEST_F(Files, OnlyAnExistingDocumentReachesTheDesktop)
{
    QStringList opened;
    // Takes the place of the desktop while it lives and records the paths, so no document is
    // really opened.
    const DocumentInterceptor desktop([&](const QString& path) {
        opened << path;
        return true;
    });
    EXPECT_FALSE(xShellOpen(folder.filePath("missing")));
    EXPECT_TRUE(xShellOpen(file("a.txt")));
    EXPECT_EQ(opened, QStringList{folder.filePath("a.txt")});
}

TEST_F(Files, ACommandLineIsWaitedFor)
{
    // The redirection needs a shell, and the file can be read at once only because xrun returns
    // after the command has ended. An exit code other than 0 gives false.
    EXPECT_TRUE(xrun("echo hola > " + folder.filePath("out")));
    EXPECT_EQ(ReadStringfromFile(folder.filePath("out")).trimmed(), "hola");
    EXPECT_FALSE(xrun("exit 3"));
}

TEST_F(Files, TypeListsBecomeDialogFilters)
{
    // The pattern lists both spellings because file systems may tell capitals apart. The closing
    // semicolon adds no empty filter, and an empty list falls back to a standard set.
    EXPECT_EQ(fileFilters("Consultas:SQL;"), QStringList{"Consultas (*.sql *.SQL)"});
    EXPECT_EQ(fileFilters({}).value(4), "DBF (dBASE) (*.dbf *.DBF)");
}

TEST_F(Files, PrintingReportsAPrinterThatCannotBeReached)
{
    QPrinter printer;
    printer.setOutputFileName(folder.filePath("line.pdf"));
    printText(printer, "Viña");
    EXPECT_TRUE(ReadStringfromFile(printer.outputFileName()).startsWith("%PDF"));

    printer.setOutputFileName(folder.filePath("no/where.pdf"));
    EXPECT_THROW(printText(printer, "Viña"), std::runtime_error);
}

TEST_F(Files, AReportFileAlwaysHasAName)
{
    EXPECT_EQ(outputfile("", "").name, "dummy");
    EXPECT_EQ(outputfile("a", "rtf").format, ReportFile::Format::Rtf);
}

} // namespace
} // namespace talmira
