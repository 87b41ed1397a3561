#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/assets/AudioClip.h"

namespace platform {

// How a 3D sound fades between its minimum and maximum distance.
enum class AudioRolloffMode { Logarithmic, Linear };

// One sound that a mixer plays this frame, as its source stands after the audio step.
struct AudioVoice {
    std::shared_ptr<const AudioClip> clip;
    // Changes with every start, seek or clip of its source, so a mixer that keeps its own read
    // position knows when to take `time` afresh.
    uint64_t playbackId = 0;
    double time = 0.0;    // seconds into the clip
    float volume = 1.0f;  // after mute and the listener's volume
    float pitch = 1.0f;
    bool loop = false;
    int priority = 128;  // 0 most important, 256 least
    float spatialBlend = 0.0f;
    glm::vec3 position{0.0f};  // world position of the source
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
};

}  // namespace platform
