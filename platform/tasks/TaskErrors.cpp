/*
 * Turns an error into one log line made of the context, a colon and the error's description;
 * unobserved task errors go through it with a fixed context.
 */
#include "platform/tasks/TaskErrors.h"

#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform::detail {

void LogError(std::string_view context, const std::exception_ptr& error) {
    std::string text(context);
    text += ": ";
    text += DescribeError(error);
    EngineLog::Error(text);
}

void ReportUnhandledTaskError(const std::exception_ptr& error) { LogError("Unhandled error in task", error); }

}  // namespace platform::detail
