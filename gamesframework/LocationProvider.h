#pragma once

#include "platform/core/Component.h"

namespace gamesframework {

// The library's own key-to-text table of the open game, one per game; its texts come with the
// localization work.
class LocationProvider : public platform::Component {};

}  // namespace gamesframework
