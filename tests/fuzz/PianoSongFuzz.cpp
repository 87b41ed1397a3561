// Feeds arbitrary text to the piano's song reader. Bad input must give no song (and one log line); a
// song that is read must have a name and 1 to kMaxNotes notes of a known pitch at a time in range,
// and its clock must release every note and end.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "games/piano/KeyvoloSong.h"
#include "games/piano/KeyvoloSongReader.h"
#include "platform/util/EngineLog.h"

using games::piano::KeyvoloSongReader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (platform::EngineLog::SetSink([](const platform::LogEntry&) {}), true);
    (void)quiet;
    const auto song = KeyvoloSongReader::Read(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!song) return 0;
    if (song->SongName.empty() || song->_notes.empty() || song->_notes.size() > KeyvoloSongReader::kMaxNotes) __builtin_trap();
    size_t released = 0;
    song->SpawnNextNote = [&](games::piano::SongPitch pitch) {
        if (static_cast<int>(pitch) < 0 || static_cast<int>(pitch) >= games::piano::kSongPitchCount) __builtin_trap();
        ++released;
    };
    for (const games::piano::KeyvoloNote& note : song->_notes) {
        if (!(note.NoteTime() >= 0.0f && note.NoteTime() <= KeyvoloSongReader::kMaxNoteTime)) __builtin_trap();
    }
    song->ResetSong();
    for (size_t step = 0; step <= song->_notes.size() && !song->SongEnded(); ++step)
        song->UpdateSong(KeyvoloSongReader::kMaxNoteTime + 1.0f);
    if (released != song->_notes.size() || !song->SongEnded()) __builtin_trap();
    return 0;
}
