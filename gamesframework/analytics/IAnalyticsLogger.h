#pragma once

#include <string>

#include "platform/util/Json.h"  // nlohmann::ordered_map

namespace gamesframework {

// Event parameters in insertion order; a key set again keeps its first place.
using ParameterDictionary = nlohmann::ordered_map<std::string, std::string>;

// The in-house event logger.
class IAnalyticsLogger {
public:
    virtual ~IAnalyticsLogger() = default;
    virtual void LogEvent(const std::string& eventId) = 0;
    virtual void LogEvent(const std::string& eventId, const ParameterDictionary& parameters) = 0;
};

}  // namespace gamesframework
