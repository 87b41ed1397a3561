#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace platform::detail {

// Logs "<context>: <what>" as an error.
void LogError(std::string_view context, const std::exception_ptr& error);

// Logs a task error that nobody observed: "Unhandled error in task: <what>".
void ReportUnhandledTaskError(const std::exception_ptr& error);

// Runs f; an exception escaping it is logged under context instead of propagating.
template <class F>
void CallGuarded(std::string_view context, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        LogError(context, std::current_exception());
    }
}

}  // namespace platform::detail
