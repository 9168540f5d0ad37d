#include "database/connection.h"
#include "database/console/text_reader.h"
#include "forms/widgets/setup.h"
#include "support/options.h"
#include "values/run_folder.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

/// The filter that selects the tests written in one file.
std::string testsOf(const QString& file)
{
    std::string filter;
    const auto& all = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < all.total_test_suite_count(); ++suite) {
        for (int test = 0; test < all.GetTestSuite(suite)->total_test_count(); ++test) {
            const auto& info = *all.GetTestSuite(suite)->GetTestInfo(test);
            if (QString(info.file()).endsWith("tests/" + file))
                filter += std::string(info.test_suite_name()) + '.' + info.name() + ':';
        }
    }
    return filter;
}

void withoutOffscreenNoise(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

char runningTest[512] = "";

/// Keeps the name of the test that runs, for a crash to say whose it was.
class RunningTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override
    {
        std::snprintf(runningTest, sizeof runningTest, "%s.%s", test.test_suite_name(), test.name());
    }
    void OnTestEnd(const testing::TestInfo&) override { runningTest[0] = '\0'; }
};

extern "C" void reportCrash(int signal)
{
    const char* parts[] = {"\n[ CRASHED  ] ", runningTest, ": ", strsignal(signal),
                           ". The failures printed above it are what went wrong first.\n"};
    for (const char* part : parts)
        [[maybe_unused]] const auto written = write(STDOUT_FILENO, part, std::strlen(part));
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

/// A test that fails and then crashes shows its failures: what it printed is not left in a buffer, and the
/// crash names it. A sanitizer's own handler, where there is one, is left alone.
void reportCrashes()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    testing::UnitTest::GetInstance()->listeners().Append(new RunningTest);
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL}) {
        struct sigaction current = {};
        sigaction(signal, nullptr, &current);
        if (current.sa_handler == SIG_DFL)
            std::signal(signal, reportCrash);
    }
}

} // namespace

QString talmira::testOption(const QString& name)
{
    const QString prefix = "--" + name + '=';
    for (const QString& argument : QCoreApplication::arguments()) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return {};
}

QString talmira::testEngine()
{
    return testOption("engine").isEmpty() ? "sqlite" : testOption("engine");
}

int main(int argc, char** argv)
{
    // The reader of the console's texts, which the program starts as a process of its own.
    if (argc == 2 && qstrcmp(argv[1], talmira::textReaderArgument) == 0)
        return talmira::runTextReader(argc, argv);
    // Nothing that a test writes or reads belongs to the person who runs it.
    const QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
        qputenv(variable, home.path().toLocal8Bit());
    // So are the files that the program keeps for the user, which go to his documents folder.
    QFile folders(home.filePath("user-dirs.dirs"));
    folders.open(QFile::WriteOnly);
    folders.write("XDG_DOCUMENTS_DIR=\"" + home.filePath("Documentos").toLocal8Bit() + "\"\n");
    folders.close();
    QFile screens(home.filePath("screens.json"));
    screens.open(QFile::WriteOnly);
    screens.write(
        R"({"screens": [{"name": "test", "width": 1366, "height": 900, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    qInstallMessageHandler(withoutOffscreenNoise);
    qputenv("QT_NO_GLIB", "1");

    testing::InitGoogleTest(&argc, argv);
    reportCrashes();
    QApplication application(argc, argv);
    talmira::setUpForms();
    if (const QString file = talmira::testOption("file"); !file.isEmpty()) {
        GTEST_FLAG_SET(filter, testsOf(file));
        if (GTEST_FLAG_GET(filter).empty())
            qFatal("No tests in %s", qPrintable(file));
    }
    if (talmira::testOption("seed").isEmpty()) {
        const std::string filter = GTEST_FLAG_GET(filter);
        GTEST_FLAG_SET(filter, filter + (filter.find('-') == filter.npos ? "-" : ":") + "Stress*");
    }
    const int code = RUN_ALL_TESTS();
    talmira::removeRunFolder(); // while the temporary folder that holds it is there
    return talmira::finishProgram(code);
}
