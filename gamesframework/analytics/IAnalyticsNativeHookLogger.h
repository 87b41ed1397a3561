/*
 * Lets callers report play, exit and events without knowing which logger receives them; the event
 * type is only declared, so this header does not pull in its definition.
 */
#pragma once

#include <string>

namespace gamesframework {

class NativeAnalyticsEvent;

// The logger of the host's native analytics hooks.
class IAnalyticsNativeHookLogger {
public:
    virtual ~IAnalyticsNativeHookLogger() = default;
    virtual void LogPlayGame(const std::string& gameName, const std::string& packName, const std::string& origin) = 0;
    virtual void LogExitGame(const std::string& gameName, const std::string& packName, const std::string& origin) = 0;
    virtual void LogEvent(const NativeAnalyticsEvent& analyticsEvent) = 0;
};

}  // namespace gamesframework
