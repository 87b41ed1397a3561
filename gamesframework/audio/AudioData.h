#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/assets/AudioClip.h"

namespace gamesframework {

// One sound of a sound table: the id it is played by, its clip and the volume it plays at.
struct AudioData {
    AudioData() = default;
    AudioData(std::string id, std::shared_ptr<platform::AudioClip> audio, float volume = 1.0f)
        : Id(std::move(id)), Audio(std::move(audio)), Volume(volume) {}

    std::string Id;
    std::shared_ptr<platform::AudioClip> Audio;
    float Volume = 1.0f;
};

}  // namespace gamesframework
