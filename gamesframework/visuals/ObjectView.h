#pragma once

#include "platform/core/Component.h"

namespace gamesframework {

// The base of the views: components that show something on their object.
class ObjectView : public platform::Component {};

}  // namespace gamesframework
