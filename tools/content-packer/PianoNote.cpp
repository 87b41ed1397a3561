/*
 * Turns a JSON description into a checked note, the note into samples and the samples into WAV
 * bytes. Parse refuses unknown fields and values out of range, and Render relies on that: it
 * divides by the decay and sizes its buffer by the length without checks of its own. Each sample
 * is a sum of decaying harmonics, scaled by their total amplitude and shaped by a fade at both
 * ends.
 */
#include "tools/content-packer/PianoNote.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "tools/content-packer/ContentPacker.h"
#include "tools/content-packer/ToneSynthesizer.h"
#include "tools/content-packer/WavEncoder.h"

namespace tools {
namespace {

using platform::Json;

struct Partial {
    double amplitude;
    double decayScale;  // how much sooner than the fundamental it dies away
};
// Harmonics 1 to 6 of a struck string, as heard a little away from the soundboard.
constexpr std::array<Partial, 6> kPartials{{{1.0, 1.0}, {0.55, 1.6}, {0.32, 2.2}, {0.18, 2.9}, {0.1, 3.6}, {0.06, 4.4}}};
// String stiffness: harmonic n sounds at n * f * sqrt(1 + B n^2).
constexpr double kInharmonicity = 0.0002;
constexpr int kSampleRate = ToneSynthesizer::kSampleRate;
constexpr double kAttackSeconds = 0.005;
constexpr double kReleaseSeconds = 0.02;  // the fade to silence at the end

// The fallback stands in only for an absent field; one that is there but null or a string throws.
double Number(const Json& json, std::string_view field, double fallback) {
    const auto value = json.find(field);
    if (value == json.end()) return fallback;
    if (!value->is_number()) throw PackError(fmt::format("the piano note's {} {} is not a number", field, value->dump()));
    return value->get<double>();
}

void Require(bool holds, const std::string& what) {
    if (!holds) throw PackError(what);
}

}  // namespace

PianoNote PianoNote::Parse(const Json& json) {
    if (!json.is_object()) throw PackError("the piano note " + json.dump() + " is not an object");
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        if (key != "frequency" && key != "seconds" && key != "volume" && key != "decay") {
            throw PackError("the piano note has an unknown field '" + key + "'");
        }
    }
    PianoNote note;
    // The fallback 0 lies outside the ranges checked below, so leaving out the frequency or the
    // length is an error.
    note.frequency = Number(json, "frequency", 0.0);
    note.seconds = Number(json, "seconds", 0.0);
    note.volume = Number(json, "volume", note.volume);
    note.decay = Number(json, "decay", note.decay);
    Require(note.frequency >= kMinFrequency && note.frequency <= kMaxFrequency,
            fmt::format("the piano note's frequency {} is not within {}..{} Hz", note.frequency, kMinFrequency, kMaxFrequency));
    Require(note.seconds > 0.0 && note.seconds <= kMaxSeconds,
            fmt::format("the piano note lasts {} s, not more than 0 and at most {} s", note.seconds, kMaxSeconds));
    Require(note.volume > 0.0 && note.volume <= 1.0, fmt::format("the piano note's volume {} is not within 0..1", note.volume));
    Require(note.decay > 0.0 && note.decay <= kMaxSeconds,
            fmt::format("the piano note's decay {} s is not within 0..{} s", note.decay, kMaxSeconds));
    return note;
}

std::vector<int16_t> PianoNoteSynthesizer::Render(const PianoNote& note) {
    const double rate = kSampleRate;
    const auto count = static_cast<size_t>(std::lround(note.seconds * rate));
    const double attack = std::max(1.0, kAttackSeconds * rate);
    // The fade takes 882 samples but at most half the note: 0.01 s is 441 samples and fades over
    // 220.5. The lower bound of 1 keeps the division below defined.
    const double release = std::max(1.0, std::min(kReleaseSeconds * rate, static_cast<double>(count) / 2.0));
    // The sum is 2.21, and dividing by it keeps the mix within -1..1. It counts skipped harmonics
    // too, so very high notes come out a little quieter.
    double amplitudeSum = 0.0;
    for (const Partial& partial : kPartials) amplitudeSum += partial.amplitude;

    std::vector<int16_t> samples;
    samples.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / rate;
        double value = 0.0;
        for (size_t n = 0; n < kPartials.size(); ++n) {
            const double harmonic = static_cast<double>(n + 1);
            const double frequency = harmonic * note.frequency * std::sqrt(1.0 + kInharmonicity * harmonic * harmonic);
            // Frequencies rise with n, so the first one too high ends the loop: at 5000 Hz the
            // fourth is about 20032 Hz and stays, the fifth is about 25062 Hz.
            if (frequency >= rate / 2.0) break;  // above Nyquist it would fold back as a false tone
            // The phase from the sample index, so long notes do not drift.
            const double cycles = static_cast<double>(i) * frequency / rate;
            // With a decay of 0.8 s the fundamental falls to 1/e after 0.8 s, the second harmonic
            // after 0.8 / 1.6 = 0.5 s.
            const double decay = std::exp(-time * kPartials[n].decayScale / note.decay);
            value += kPartials[n].amplitude * decay * std::sin(2.0 * std::numbers::pi * (cycles - std::floor(cycles)));
        }
        const double position = static_cast<double>(i);
        // The first sample is 0, and the last is scaled by 1 / release, a step away from silence.
        const double envelope = std::min({1.0, position / attack, static_cast<double>(count - i) / release});
        const double sample = value / amplitudeSum * envelope * note.volume;
        samples.push_back(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0)));
    }
    return samples;
}

std::string PianoNoteSynthesizer::Synthesize(const PianoNote& note) { return WavEncoder::EncodeMono16(Render(note), kSampleRate); }

}  // namespace tools
