#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// Null-safe calls of optional callbacks: a callback that is set is called, an absent one is skipped.
// Whatever the callback throws reaches the caller.
class ActionExtensions {
public:
    ActionExtensions() = delete;

    template <class... Params, class... Args>
    static void Fire(const std::function<void(Params...)>& action, Args&&... args) {
        if (action) action(std::forward<Args>(args)...);
    }

    // The function's result, or the default value of R when the function is absent.
    template <class R>
    requires(!std::is_void_v<R>) static R Fire(const std::function<R()>& function) { return function ? function() : R{}; }
};

}  // namespace platform
