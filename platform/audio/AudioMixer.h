#pragma once

#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioVoice.h"

namespace platform {

// What the audio layer hears in one frame.
struct AudioFrame {
    float deltaTime = 0.0f;  // unscaled seconds since the previous frame
    glm::vec3 listenerPosition{0.0f};
    glm::quat listenerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Every playing source while a listener is enabled and the listener is not paused; valid only
    // during the Mix call.
    std::span<const AudioVoice> voices;
};

// Turns each frame's voices into sound. Called on the main loop in the render step.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    virtual void Mix(const AudioFrame& frame) = 0;
};

}  // namespace platform
