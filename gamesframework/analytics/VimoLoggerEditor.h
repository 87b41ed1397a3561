#pragma once

#include <string>

#include "gamesframework/analytics/IAnalyticsLogger.h"
#include "logger/TbLogger.h"

namespace gamesframework {

// The in-house event logger of this build: writes each event as Info lines, sends nothing.
// The parameters are written as a compact JSON object in their order.
class VimoLoggerEditor : public IAnalyticsLogger {
public:
    explicit VimoLoggerEditor(logger::TbLogger& logger) : logger_(logger) {}

    void LogEvent(const std::string& eventId) override;
    void LogEvent(const std::string& eventId, const ParameterDictionary& parameters) override;

private:
    logger::TbLogger& logger_;
};

}  // namespace gamesframework
