#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/util/Json.h"

namespace tools {

// One struck piano string described in the content sources:
// {"frequency": hz, "seconds": s, "volume": 0..1, "decay": s}; the volume is 0.6 and the decay
// (the time in which the fundamental falls to a third) 0.8 s when not given.
struct PianoNote {
    static constexpr double kMinFrequency = 20.0;
    static constexpr double kMaxFrequency = 5000.0;
    static constexpr double kMaxSeconds = 10.0;

    double frequency = 0.0;
    double seconds = 0.0;
    double volume = 0.6;
    double decay = 0.8;

    // Throws PackError saying what is wrong.
    static PianoNote Parse(const platform::Json& json);
};

// Renders a piano note by additive synthesis: a few slightly stretched harmonics, the higher ones
// quieter and dying sooner, under a short linear attack and an exponential decay that is faded to
// silence over the last milliseconds. The same note gives the same samples.
class PianoNoteSynthesizer {
public:
    // round(seconds * the tones' sample rate) 16-bit mono samples.
    static std::vector<int16_t> Render(const PianoNote& note);
    // The samples as a WAV file.
    static std::string Synthesize(const PianoNote& note);
};

}  // namespace tools
