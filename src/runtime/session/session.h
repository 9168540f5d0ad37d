#pragma once

// The session store: values by key, for the whole run of the program. Case does not count in a key.

#include "values/value.h"

#include <any>
#include <memory>

namespace talmira {

/// Stores a value; a text goes in capitals.
void setLocals(const QString& key, const Value& value);
/// An empty text for a key that was never written, or that holds an object.
Value getLocals(const QString& key);
/// Stores the lines "key=value" of a text file. A file that cannot be read changes nothing.
void loadLocals(const QString& file);

namespace detail {
std::any& sessionEntry(const QString& key);
}

/// Stores an object, which every reader then shares.
template <typename T>
void setLocals(const QString& key, std::shared_ptr<T> object)
{
    detail::sessionEntry(key) = std::move(object);
}

/// The object under a key; null unless one of that very type is there.
template <typename T>
std::shared_ptr<T> getLocals(const QString& key)
{
    const auto* object = std::any_cast<std::shared_ptr<T>>(&detail::sessionEntry(key));
    return object ? *object : nullptr;
}

/// User 1, who alone grants rights, changes menus and data of others, and keeps every right.
inline constexpr int administrator = 1;

/// The user who is logged in (`usuario`) and their company (`nucleo`); 0 before the login.
int currentUser();
int currentCompany();

/// Forgets the store, the login globals, the cached map views and the current error. For tests.
void resetSession();

} // namespace talmira
