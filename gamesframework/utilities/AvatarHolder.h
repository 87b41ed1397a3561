#pragma once

#include <memory>

#include "platform/animation/AnimatorOverrideController.h"
#include "platform/animation/Avatar.h"
#include "platform/core/Component.h"

namespace gamesframework {

// Carries a character's skeleton and the clips it plays in place of its base controller's, for
// whoever sets up the character's animator.
class AvatarHolder : public platform::Component {
public:
    std::shared_ptr<platform::Avatar> _avatar;
    std::shared_ptr<platform::AnimatorOverrideController> _controller;
};

}  // namespace gamesframework
