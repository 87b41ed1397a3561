#pragma once

#include <vector>

#include "platform/util/Json.h"

namespace tools {

enum class Waveform { Sine, Square, Triangle, Noise };

// One note of a tone: a frequency in Hz (0 for a rest) held for some seconds.
struct ToneNote {
    double frequency = 0.0;
    double seconds = 0.0;
};

// A short sound described in the content sources:
// {"wave": "sine" | "square" | "triangle" | "noise", "volume": 0..1, "notes": [[hz, seconds], ...]};
// the wave is sine and the volume 0.5 when not given. Noise holds each random value for half a period
// of the note's frequency, so a lower note rumbles.
struct Tone {
    static constexpr double kMaxFrequency = 20000.0;
    static constexpr double kMaxNoteSeconds = 10.0;
    static constexpr double kMaxSeconds = 30.0;

    Waveform wave = Waveform::Sine;
    double volume = 0.0;
    std::vector<ToneNote> notes;

    // Throws PackError saying what is wrong.
    static Tone Parse(const platform::Json& json);
};

}  // namespace tools
