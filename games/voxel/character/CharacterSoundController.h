#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace platform {
class AudioClip;
}

namespace games::voxel {

// The build and break sounds of the player, played through the scene's SoundManager.
class CharacterSoundController : public platform::Component {
public:
    static constexpr float kCreateBlockVolume = 0.75f;
    static constexpr float kDestroyBlockVolume = 3.5f;
    static constexpr float kWaterSplashVolume = 1.0f;

    std::shared_ptr<platform::AudioClip> _createBlock;
    std::shared_ptr<platform::AudioClip> _destroyBlock;
    std::shared_ptr<platform::AudioClip> _waterSplash;

    void PlayCreateBlock() const { Play(_createBlock, kCreateBlockVolume); }
    void PlayDestroyBlock() const { Play(_destroyBlock, kDestroyBlockVolume); }
    void PlayWaterSplash() const { Play(_waterSplash, kWaterSplashVolume); }

private:
    // Nothing without a SoundManager in the scene.
    static void Play(const std::shared_ptr<platform::AudioClip>& clip, float volume);
};

}  // namespace games::voxel
