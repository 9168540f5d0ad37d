#pragma once

// Functions of a shared library that is opened only when one of them is first called. Each library that the
// program links costs every start the time to load it, so those that only some work needs are opened then.

namespace talmira {

/// The address of `function` in the library installed as `library`. Throws when either cannot be had.
void* lateFunction(const char* library, const char* function);

} // namespace talmira

/// Declares in the current namespace a function of the same name and type as the C function `function`,
/// which opens `library` at its first call and then calls the library's own.
#define TALMIRA_LATE_FUNCTION(library, function)                                                             \
    template <typename... Arguments>                                                                         \
    auto function(Arguments... arguments)                                                                    \
    {                                                                                                        \
        static const auto own = reinterpret_cast<decltype(&::function)>(lateFunction(library, #function));   \
        return own(arguments...);                                                                            \
    }
