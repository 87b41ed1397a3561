#pragma once

#include <string>

#include "gamesframework/analytics/AnalyticsParameterType.h"

namespace gamesframework {

// One parameter of a native analytics event.
struct AnalyticsParameter {
    std::string Name;
    std::string StringValue;
    AnalyticsParameterType Type = AnalyticsParameterType::String;
};

}  // namespace gamesframework
