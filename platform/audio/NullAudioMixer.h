#pragma once

#include "platform/audio/AudioMixer.h"

namespace platform {

// The mixer of headless runs and tests: hears everything, plays nothing.
class NullAudioMixer : public AudioMixer {
public:
    void Mix(const AudioFrame& frame) override;
};

}  // namespace platform
