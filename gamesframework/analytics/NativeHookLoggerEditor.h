#pragma once

#include <string>

#include "gamesframework/analytics/IAnalyticsNativeHookLogger.h"
#include "logger/TbLogger.h"

namespace gamesframework {

// The native hook logger of this build: writes each call as Info lines, sends nothing. An event's
// parameters are written as a compact JSON array of {"Name", "StringValue", "Type"} objects (null
// when the event has none).
class NativeHookLoggerEditor : public IAnalyticsNativeHookLogger {
public:
    explicit NativeHookLoggerEditor(logger::TbLogger& logger) : logger_(logger) {}

    void LogPlayGame(const std::string& gameName, const std::string& analyticsName, const std::string& origin) override;
    void LogExitGame(const std::string& gameName, const std::string& packName, const std::string& origin) override;
    void LogEvent(const NativeAnalyticsEvent& nativeAnalyticsEvent) override;

private:
    // "[NativeHookLoggerEditor] " in a rich-text colour tag for yellow (255, 255, 0).
    static constexpr const char* _tag = "<color=#FFFF00>[NativeHookLoggerEditor] </color>";

    logger::TbLogger& logger_;
};

}  // namespace gamesframework
