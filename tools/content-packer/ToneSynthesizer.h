#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content-packer/Tone.h"

namespace tools {

// Plays a tone's notes one after the other into 16-bit mono samples, each note faded in and out over
// a few milliseconds so it starts and stops without a click. The same tone gives the same samples.
class ToneSynthesizer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr double kAttackSeconds = 0.004;
    static constexpr double kReleaseSeconds = 0.008;

    // Each note takes round(seconds * kSampleRate) samples; a rest is silence.
    static std::vector<int16_t> Render(const Tone& tone);
    // The samples as a WAV file.
    static std::string Synthesize(const Tone& tone);
};

}  // namespace tools
