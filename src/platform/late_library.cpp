/*
 * Finds C functions by name in shared libraries, which all callers share through one map of those
 * already opened.
 */
#include "platform/late_library.h"

#include <QLibrary>

#include <map>
#include <memory>
#include <stdexcept>

namespace talmira {

void* lateFunction(const char* library, const char* function)
{
    // Opened once, and kept open until the program ends.
    static std::map<QString, std::unique_ptr<QLibrary>> opened;
    auto& loaded = opened[library];
    if (!loaded) {
        loaded = std::make_unique<QLibrary>(library);
        loaded->load();
    }
    // A library that failed to load gives null here too, so one check covers both failures and
    // errorString tells them apart.
    if (void* address = reinterpret_cast<void*>(loaded->resolve(function)))
        return address;
    throw std::runtime_error(QString("Falta la biblioteca %1 o su función %2: %3")
                                 .arg(library, function, loaded->errorString())
                                 .toStdString());
}

} // namespace talmira
