/*
 * Renders a tone note by note into one sample buffer and wraps it as a WAV. A single noise
 * generator runs through the whole tone, so later noise notes carry on its sequence instead of
 * repeating the first one's.
 */
#include "tools/content-packer/ToneSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/content-packer/WavEncoder.h"

namespace tools {
namespace {

// A fixed-seed generator, so noise is the same on every run.
class NoiseSource {
public:
    // A xorshift step never turns a nonzero state into 0, so the state stays in 1..2^32-1 and the
    // result lies above -1 and at most 1.
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    uint32_t state_ = 0x9e3779b9u;
};

// One period of the wave at `phase` in 0..1.
double Periodic(Waveform wave, double phase) {
    // The triangle starts at 0, peaks at 1 at phase 0.25, crosses 0 at 0.5 and reaches -1 at 0.75.
    switch (wave) {
        case Waveform::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Waveform::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case Waveform::Triangle:
            if (phase < 0.25) return 4.0 * phase;
            if (phase < 0.75) return 2.0 - 4.0 * phase;
            return 4.0 * phase - 4.0;
        case Waveform::Noise:
            break;
    }
    return 0.0;
}

void RenderNote(const Tone& tone, const ToneNote& note, size_t count, NoiseSource& noise, std::vector<int16_t>& samples) {
    const double rate = ToneSynthesizer::kSampleRate;
    // Each fade gets at most a third of the note: 0.01 s is 441 samples, so both take 147 instead
    // of 176.4 and 352.8.
    const double third = static_cast<double>(count) / 3.0;
    const double attack = std::max(1.0, std::min(ToneSynthesizer::kAttackSeconds * rate, third));
    const double release = std::max(1.0, std::min(ToneSynthesizer::kReleaseSeconds * rate, third));
    double held = noise.Next();
    int64_t heldStep = 0;
    for (size_t i = 0; i < count; ++i) {
        if (note.frequency <= 0.0) {
            samples.push_back(0);
            continue;
        }
        // The phase from the sample index, so long notes do not drift.
        const double cycles = static_cast<double>(i) * note.frequency / rate;
        double value;
        if (tone.wave == Waveform::Noise) {
            // Two steps per period: at 441 Hz a new value comes every 50 samples.
            const auto step = static_cast<int64_t>(cycles * 2.0);
            for (; heldStep < step; ++heldStep) held = noise.Next();
            value = held;
        } else {
            value = Periodic(tone.wave, cycles - std::floor(cycles));
        }
        const double position = static_cast<double>(i);
        const double envelope = std::min({1.0, position / attack, static_cast<double>(count - i) / release});
        samples.push_back(static_cast<int16_t>(std::lround(std::clamp(value * envelope * tone.volume, -1.0, 1.0) * 32767.0)));
    }
}

}  // namespace

std::vector<int16_t> ToneSynthesizer::Render(const Tone& tone) {
    std::vector<int16_t> samples;
    NoiseSource noise;
    for (const ToneNote& note : tone.notes) {
        RenderNote(tone, note, static_cast<size_t>(std::lround(note.seconds * kSampleRate)), noise, samples);
    }
    return samples;
}

std::string ToneSynthesizer::Synthesize(const Tone& tone) { return WavEncoder::EncodeMono16(Render(tone), kSampleRate); }

}  // namespace tools
