/*
 * Reads a tone from JSON and checks it as it goes, throwing PackError at the first thing wrong.
 * Unknown fields are refused before values are read, so a misspelt name does not quietly fall back
 * to a default. Notes are parsed in order, each with its index for the message, and their lengths
 * are summed for the limit on the whole tone.
 */
#include "tools/content-packer/Tone.h"

#include <fmt/format.h>

#include <array>
#include <string_view>
#include <utility>

#include "tools/content-packer/ContentPacker.h"

namespace tools {
namespace {

using platform::Json;

constexpr std::array<std::pair<std::string_view, Waveform>, 4> kWaveNames{{
    {"sine", Waveform::Sine},
    {"square", Waveform::Square},
    {"triangle", Waveform::Triangle},
    {"noise", Waveform::Noise},
}};

// Names match exactly, case included. A value that is not a string falls through to the same error
// as an unknown name.
Waveform ParseWave(const Json& json) {
    const auto wave = json.find("wave");
    if (wave == json.end()) return Waveform::Sine;
    if (wave->is_string()) {
        for (const auto& [name, value] : kWaveNames) {
            if (wave->get<std::string>() == name) return value;
        }
    }
    throw PackError("the tone's wave " + wave->dump() + " is not one of sine, square, triangle, noise");
}

double Number(const Json& value, std::string_view what) {
    if (!value.is_number()) throw PackError(fmt::format("the tone's {} {} is not a number", what, value.dump()));
    return value.get<double>();
}

ToneNote ParseNote(const Json& json, size_t index) {
    if (!json.is_array() || json.size() != 2) {
        throw PackError(fmt::format("the tone's note {} is {}, not [frequency, seconds]", index, json.dump()));
    }
    const ToneNote note{Number(json[0], "frequency"), Number(json[1], "seconds")};
    // Asking for the range and negating it also refuses NaN, which fails both comparisons. Zero
    // passes here because it marks a rest, while a length of zero does not.
    if (!(note.frequency >= 0.0 && note.frequency <= Tone::kMaxFrequency)) {
        throw PackError(
            fmt::format("the tone's note {} has the frequency {}, not within 0..{} Hz", index, note.frequency, Tone::kMaxFrequency));
    }
    if (!(note.seconds > 0.0 && note.seconds <= Tone::kMaxNoteSeconds)) {
        throw PackError(
            fmt::format("the tone's note {} lasts {} s, not more than 0 and at most {} s", index, note.seconds, Tone::kMaxNoteSeconds));
    }
    return note;
}

}  // namespace

Tone Tone::Parse(const Json& json) {
    if (!json.is_object()) throw PackError("the tone " + json.dump() + " is not an object");
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        if (key != "wave" && key != "volume" && key != "notes") throw PackError("the tone has an unknown field '" + key + "'");
    }
    Tone tone;
    tone.wave = ParseWave(json);
    const auto volume = json.find("volume");
    tone.volume = volume == json.end() ? 0.5 : Number(*volume, "volume");
    if (!(tone.volume > 0.0 && tone.volume <= 1.0)) throw PackError(fmt::format("the tone's volume {} is not within 0..1", tone.volume));
    const auto notes = json.find("notes");
    if (notes == json.end() || !notes->is_array() || notes->empty()) throw PackError("the tone has no list of notes");
    double seconds = 0.0;
    for (size_t i = 0; i < notes->size(); ++i) {
        tone.notes.push_back(ParseNote((*notes)[i], i));
        seconds += tone.notes.back().seconds;
    }
    // Notes that pass one by one can still be too long together: four of 10 s make 40 s.
    if (seconds > kMaxSeconds) throw PackError(fmt::format("the tone lasts {} s, longer than {} s", seconds, kMaxSeconds));
    return tone;
}

}  // namespace tools
