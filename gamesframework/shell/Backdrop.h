#pragma once

#include <memory>

#include "platform/math/Color.h"

namespace platform {
class Texture2D;
}

namespace gamesframework {

// An opaque picture to fill a screen with: the middle of `picture` in the given aspect (width /
// height), laid on `ground`, so that where the picture is clear the ground shows, not what lies behind.
std::shared_ptr<platform::Texture2D> MakeBackdrop(const platform::Texture2D& picture, platform::Color ground, float aspect);

}  // namespace gamesframework
