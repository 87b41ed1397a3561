#include "platform/tasks/TaskErrors.h"

#include "platform/util/EngineLog.h"

namespace platform::detail {

std::string DescribeError(const std::exception_ptr& error) {
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an error that is not a std::exception";
    }
}

void LogError(std::string_view context, const std::exception_ptr& error) {
    std::string text(context);
    text += ": ";
    text += DescribeError(error);
    EngineLog::Error(text);
}

void ReportUnhandledTaskError(const std::exception_ptr& error) { LogError("Unhandled error in task", error); }

}  // namespace platform::detail
