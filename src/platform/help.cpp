/*
 * Locates the help file, afresh at each call so that it follows the current folder, and opens it
 * in an external viewer or through the desktop.
 */
#include "platform/help.h"

#include "platform/desktop.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace talmira {

namespace {

QString helpFile()
{
    return QDir::current().absoluteFilePath("APPHLP.CHM");
}

#ifdef Q_OS_WIN
const QString viewer = "hh";
const QString topicOption = "-mapid";
#else
const QString viewer = "xchm";
const QString topicOption = "-c";
#endif

} // namespace

bool hasHelpFile()
{
    return QFile::exists(helpFile());
}

bool openHelpTopic(int topic)
{
    const QString program = QStandardPaths::findExecutable(viewer);
    if (topic == 0 || program.isEmpty())
        return openDocument(helpFile());
    // Reports only whether the viewer started, which then runs on its own, not whether it found
    // the topic.
    return QProcess::startDetached(
        program, {topicOption, QString::number(topic), QDir::toNativeSeparators(helpFile())});
}

} // namespace talmira
