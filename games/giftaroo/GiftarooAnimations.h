#pragma once

#include <memory>

namespace platform {
class AnimatorController;
}

namespace games::giftaroo {

// The character's states, entered by the triggers "idle", "running" and "losing"; the clips move
// the child "Pose" (its picture).
std::shared_ptr<platform::AnimatorController> MakeCharacterController();

// The lives indicator's "Stage" 1 to 4: of the children "Heart1" to "Heart3", three, two, one or
// none show.
std::shared_ptr<platform::AnimatorController> MakeLivesController();

}  // namespace games::giftaroo
