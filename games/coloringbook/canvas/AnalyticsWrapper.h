#pragma once

#include <string>

#include "gamesframework/analytics/IAnalyticsLogger.h"

namespace games::coloringbook {

// Where the painting canvas reports its strokes, undos and redos; the coloring book sends none of
// them on, so the events end here.
class AnalyticsWrapper {
public:
    static void CustomEvent(const std::string& /*key*/, const gamesframework::ParameterDictionary& /*data*/) {}
};

}  // namespace games::coloringbook
