#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/voxel/npc/NPCBehaviour.h"

namespace platform {
class AudioClip;
}

namespace games::voxel {

// Stands still (still falling) for a random time with a random idle trigger, and now and then makes
// a sound when it starts.
class Idle : public NPCBehaviour {
public:
    // Serialized.
    std::vector<std::string> _idleAnimations;
    std::vector<std::shared_ptr<platform::AudioClip>> _sound;
    int _chanceToPlaySound = 0;  // percent

    // Draws the duration, plays a random idle trigger, starts IdleTime and maybe plays a sound.
    void OnEnable() override;
    // Stands: a move of zero speed.
    void Update() override;

    platform::Routine IdleTime(float time) { return FinishAfter(time); }
    // Plays a random clip of _sound through the body.
    void PlaySound();
    // More than one clip to choose from.
    bool HasSound() const { return _sound.size() > 1; }
};

}  // namespace games::voxel
