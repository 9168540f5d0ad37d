#include "platform/desktop.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace talmira {
namespace {

// The desktop's opener is a script that ends as the one of a station would: with a viewer, or without.
TEST(Desktop, ADocumentCountsAsOpenOnlyWhenTheDesktopHadSomethingToOpenItWith)
{
    QTemporaryDir folder;
    const QString document = folder.filePath("reporte.pdf");
    QFile(document).open(QFile::WriteOnly);
    const QString path = qEnvironmentVariable("PATH");
    qputenv("PATH", (folder.path() + ':' + path).toLocal8Bit());
    for (const auto& [exit, opened] : {std::pair(0, true), std::pair(3, false)}) {
        QFile opener(folder.filePath("xdg-open"));
        opener.open(QFile::WriteOnly | QFile::Truncate);
        opener.write(QString("#!/bin/sh\nexit %1\n").arg(exit).toLatin1());
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(openDocument(document), opened) << "exit " << exit;
    }
    EXPECT_FALSE(openDocument(folder.filePath("missing.pdf")));
    qputenv("PATH", path.toLocal8Bit());
}

} // namespace
} // namespace talmira
