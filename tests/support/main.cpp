#include "support/options.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString option(const QString& name)
{
    const QString prefix = "--" + name + '=';
    for (const QString& argument : QCoreApplication::arguments()) {
        if (argument.startsWith(prefix))
            return argument.mid(prefix.size());
    }
    return {};
}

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

} // namespace

QString talmira::testEngine()
{
    return option("engine").isEmpty() ? "sqlite" : option("engine");
}

int main(int argc, char** argv)
{
    // Nothing that a test writes or reads belongs to the person who runs it.
    const QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
        qputenv(variable, home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_NO_GLIB", "1");

    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    if (const QString file = option("file"); !file.isEmpty()) {
        GTEST_FLAG_SET(filter, testsOf(file));
        if (GTEST_FLAG_GET(filter).empty())
            qFatal("No tests in %s", qPrintable(file));
    }
    return RUN_ALL_TESTS();
}
