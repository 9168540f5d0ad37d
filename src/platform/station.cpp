/*
 * Gives the names of the machine and of the logged-on user, each replaced by a given name while
 * one is set.
 */
#include "platform/station.h"

#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace talmira {

namespace {

std::optional<QString> givenMachineName;
std::optional<QString> givenUserName;

} // namespace

QString machineName()
{
    // A host called "press-2.example" gives "PRESS-2".
    return givenMachineName.value_or(QSysInfo::machineHostName().section(u'.', 0, 0).toUpper());
}

QString networkUserName()
{
    if (givenUserName)
        return *givenUserName;
#ifdef Q_OS_UNIX
    // getpwuid returns null when the user id has no account entry; the environment then supplies
    // the name.
    const passwd* account = getpwuid(getuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : qEnvironmentVariable("USER");
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

void setMachineName(std::optional<QString> name)
{
    givenMachineName = std::move(name);
}

void setNetworkUserName(std::optional<QString> name)
{
    givenUserName = std::move(name);
}

} // namespace talmira
