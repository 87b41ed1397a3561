#pragma once

#include "platform/core/Component.h"

namespace gamesframework {

// Tracks the device orientation for the open game; its tracking comes with the device helpers.
class OrientationManager : public platform::Component {};

}  // namespace gamesframework
