/*
 * Turns the text of a song file into a KeyvoloSong, or into null and one warning. Read parses the
 * JSON and hands it to ReadSong, which checks the object field by field and passes each note to
 * ReadPitch and ReadNoteTime. These helpers throw SongError at the first fault, and Read catches
 * it, so a half-filled song never reaches the caller.
 */
#include "games/piano/KeyvoloSongReader.h"

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "games/piano/KeyvoloSong.h"
#include "platform/util/EngineLog.h"
#include "platform/util/Json.h"

namespace games::piano {
namespace {

using platform::Json;

// The position of a name is its SongPitch value, so the order here must be that of the enum: "E"
// at index 2 becomes the pitch with value 2.
constexpr std::array<std::string_view, kSongPitchCount> kPitchNames{"C", "D", "E", "F", "G", "A", "B"};

class SongError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

SongPitch ReadPitch(const Json& value, size_t index) {
    // A value that is not a string skips the search and ends in the same error as an unknown name.
    // The match is exact, so "c" is refused.
    if (value.is_string()) {
        for (size_t i = 0; i < kPitchNames.size(); ++i) {
            if (value.get<std::string>() == kPitchNames[i]) return static_cast<SongPitch>(i);
        }
    }
    throw SongError("note " + std::to_string(index) + " has the pitch " + value.dump() + ", not one of C, D, E, F, G, A, B");
}

float ReadNoteTime(const Json& value, size_t index) {
    // A value that is not a number becomes -1 and so fails the range test below.
    const double seconds = value.is_number() ? value.get<double>() : -1.0;
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too.
    if (!(seconds >= 0.0 && seconds <= KeyvoloSongReader::kMaxNoteTime)) {
        throw SongError("note " + std::to_string(index) + " comes after " + value.dump() + " s, not within 0.." +
                        std::to_string(static_cast<int>(KeyvoloSongReader::kMaxNoteTime)) + " s");
    }
    return static_cast<float>(seconds);
}

KeyvoloSong ReadSong(const Json& json) {
    if (!json.is_object()) throw SongError("it is not an object");
    KeyvoloSong song;
    const auto name = json.find("SongName");
    if (name == json.end() || !name->is_string() || name->get<std::string>().empty() ||
        name->get<std::string>().size() > KeyvoloSongReader::kMaxNameLength) {
        throw SongError("it has no 'SongName' of 1 to " + std::to_string(KeyvoloSongReader::kMaxNameLength) + " characters");
    }
    song.SongName = name->get<std::string>();
    const auto notes = json.find("notes");
    if (notes == json.end() || !notes->is_array()) throw SongError("it has no list of 'notes'");
    // Without a first note the song has no start time, and its countdown would lock the carousel.
    if (notes->empty()) throw SongError("it has no notes");
    // Checked before the reserve, so an oversized list is turned away before memory is set aside
    // for its notes.
    if (notes->size() > KeyvoloSongReader::kMaxNotes) {
        throw SongError("it has " + std::to_string(notes->size()) + " notes, more than " + std::to_string(KeyvoloSongReader::kMaxNotes));
    }
    song._notes.reserve(notes->size());
    for (size_t i = 0; i < notes->size(); ++i) {
        const Json& note = (*notes)[i];
        if (!note.is_array() || note.size() != 2) throw SongError("note " + std::to_string(i) + " is not [pitch, seconds]");
        song._notes.push_back({ReadPitch(note[0], i), ReadNoteTime(note[1], i)});
    }
    return song;
}

}  // namespace

std::shared_ptr<KeyvoloSong> KeyvoloSongReader::Read(std::string_view text, std::string_view source) {
    std::string parseError;
    const std::optional<Json> json = platform::TryParseJson(text, &parseError);
    if (!json) {
        platform::EngineLog::Warning("[KeyvoloSong] The song '" + std::string(source) + "' is not JSON: " + parseError);
        return nullptr;
    }
    try {
        return std::make_shared<KeyvoloSong>(ReadSong(*json));
    } catch (const SongError& error) {
        platform::EngineLog::Warning("[KeyvoloSong] The song '" + std::string(source) + "' is refused: " + error.what());
    }
    return nullptr;
}

}  // namespace games::piano
