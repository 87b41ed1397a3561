#pragma once

#include "platform/core/Component.h"

namespace platform {

class AudioSystem;

// Where the mixer hears from: the most recently enabled listener. The shared volume and pause apply
// to everything heard; with no enabled listener nothing is heard. While paused, sources hold their
// positions. The shared state belongs to the running engine (see AudioSystem) and starts at volume
// 1, not paused; without an engine the static calls throw std::logic_error.
class AudioListener : public Component {
public:
    ~AudioListener() override;

    static float Volume();
    static void SetVolume(float volume);  // clamped to 0..1; NaN is refused with a log line
    static bool Pause();
    static void SetPause(bool paused);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Leave();

    AudioSystem* system_ = nullptr;  // set while enabled
};

}  // namespace platform
