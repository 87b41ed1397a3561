#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

namespace platform {
class AudioClip;
}

namespace games::voxel {

class NPCBehaviour;

// An NPC's body as its behaviours see it.
class INPC {
public:
    virtual ~INPC() = default;

    // The behaviour has ended: the body switches it off and another one on.
    virtual void OnBehaviourFinished(NPCBehaviour& npcBehaviour) = 0;
    // Fires the animator trigger; an empty name fires the last one again.
    virtual void PlayAnimation(const std::string& animation) = 0;
    virtual void PlaySound(const std::shared_ptr<platform::AudioClip>& audioClip) = 0;
    // The start point, centre of the wander area.
    virtual glm::vec3 GetInitialPosition() const = 0;
    // Walks at `speed` (units per second) under gravity; whether it is grounded after the move.
    virtual bool SimpleMove(glm::vec3 speed) = 0;
    virtual float ColliderRadius() const = 0;
};

}  // namespace games::voxel
