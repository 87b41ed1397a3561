#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "logger/ILoggerDestination.h"
#include "logger/Level.h"

namespace logger {

// The library's one logger: forwards each message, unchanged, to every destination whose minimum
// level it reaches, in registration order. Destinations are added while the logger is built and only
// read afterwards, so messages may come from any thread.
class TbLogger {
public:
    // Returns this logger, so registrations chain.
    TbLogger& AddProvider(std::shared_ptr<ILoggerDestination> loggerProvider);

    void LogDebug(std::string_view msg) const { SendToProvider(Level::Debug, msg); }
    void LogInfo(std::string_view msg) const { SendToProvider(Level::Info, msg); }
    void LogWarning(std::string_view msg) const { SendToProvider(Level::Warning, msg); }
    void LogError(std::string_view msg) const { SendToProvider(Level::Error, msg); }

private:
    void SendToProvider(Level level, std::string_view msg) const;

    std::vector<std::shared_ptr<ILoggerDestination>> loggerProviders_;
};

}  // namespace logger
