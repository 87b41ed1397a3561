#include "logger/TbLogger.h"

#include <exception>

#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace logger {

TbLogger& TbLogger::AddProvider(std::shared_ptr<ILoggerDestination> loggerProvider) {
    loggerProviders_.push_back(std::move(loggerProvider));
    return *this;
}

void TbLogger::SendToProvider(Level level, std::string_view msg) const {
    const std::string text(msg);
    for (const auto& provider : loggerProviders_) {
        if (!provider || provider->MinLogLevel() > level) continue;
        // A failing destination must not break the caller, nor keep the message from the others.
        try {
            provider->Log(level, text);
        } catch (...) {
            platform::EngineLog::Error("[TbLogger] A log destination failed: " + platform::DescribeError(std::current_exception()));
        }
    }
}

}  // namespace logger
