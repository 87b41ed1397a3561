#include "platform/audio/NullAudioMixer.h"

namespace platform {

void NullAudioMixer::Mix(const AudioFrame& /*frame*/) {}

}  // namespace platform
