#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {
class AnimatorController;
}

namespace games::voxel {

// The animator of a blocky NPC rig: a body bone, a head bone under it and legs under the body, each
// found by its path from the animator's object. The states Idle (the head dips now and then), Walk,
// Run (legs swing in two alternating pairs, the body bobs) and Fall (legs spread) are entered by the
// triggers of the same names, from any other state.
class NPCAnimations {
public:
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kRun = "Run";
    static constexpr const char* kFall = "Fall";

    struct Leg {
        std::string path;
        bool leading = false;  // which of the two pairs it swings with
    };
    struct Rig {
        std::string bodyPath;
        float bodyHeight = 0.0f;  // the body bone's rest height (local y)
        std::string headPath;
        std::vector<Leg> legs;
        // Degrees a leg swings forward and back while walking; running swings farther.
        float stride = 25.0f;
    };

    NPCAnimations() = delete;

    static std::shared_ptr<platform::AnimatorController> MakeController(const Rig& rig);
};

}  // namespace games::voxel
