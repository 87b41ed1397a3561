#pragma once

namespace gamesframework {

// How a native analytics parameter's text is meant to be read.
enum class AnalyticsParameterType { String = 0, Boolean = 1, Number = 2 };

}  // namespace gamesframework
