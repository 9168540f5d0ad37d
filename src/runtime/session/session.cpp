/*
 * Keeps the session's values in one map of std::any, so that a key holds either a Value or a
 * shared object, whichever was written last. Readers and writers all reach it through
 * sessionEntry, which lowers the key's case.
 */
#include "runtime/session/session.h"

#include "platform/files/code_pages.h"
#include "runtime/errors/current_error.h"
#include "runtime/session/login_globals.h"
#include "runtime/system/files.h"

#include <map>

namespace talmira {

namespace {

std::map<QString, std::any> store;

} // namespace

std::any& detail::sessionEntry(const QString& key)
{
    // Indexing adds an empty entry for an unknown key, so even a read leaves one behind; the
    // readers' any_cast then gives null.
    return store[key.toLower()];
}

void setLocals(const QString& key, const Value& value)
{
    detail::sessionEntry(key) = value.is<QString>() ? Value(value.toText().toUpper()) : value;
}

Value getLocals(const QString& key)
{
    const auto* value = std::any_cast<Value>(&detail::sessionEntry(key));
    return value ? *value : Value();
}

void loadLocals(const QString& file)
{
    for (const QString& line : decodedText(ReadStringfromFile(file)).split(u'\n')) {
        const QString key = line.section(u'=', 0, 0).trimmed();
        // Only the first = divides: "a=b=c" stores "B=C" under "a".
        if (line.contains(u'=') && !key.isEmpty())
            setLocals(key, line.section(u'=', 1).trimmed());
    }
}

int currentUser()
{
    return getLocals("usuario").to<int>();
}

int currentCompany()
{
    return getLocals("nucleo").to<int>();
}

void resetSession()
{
    store.clear();
    globales({});
    xNoError();
}

} // namespace talmira
