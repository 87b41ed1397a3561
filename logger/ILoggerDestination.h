#pragma once

#include <string>

#include "logger/Level.h"

namespace logger {

// Where log messages go. Destinations accept calls from any thread.
class ILoggerDestination {
public:
    virtual ~ILoggerDestination() = default;
    virtual Level MinLogLevel() const = 0;
    virtual void SetMinLogLevel(Level level) = 0;
    virtual void Log(Level level, const std::string& msg) = 0;
};

}  // namespace logger
