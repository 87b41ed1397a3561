#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace games::piano {

class KeyvoloSong;

// Reads a song file: {"SongName": text, "notes": [[pitch, seconds], ...]}, the pitch one of "C" to
// "B" and the seconds the song time since the previous note (0 to kMaxNoteTime). A file that is not
// such a song, or a song without notes, gives null and one engine-log warning naming the source.
class KeyvoloSongReader {
public:
    static constexpr size_t kMaxNotes = 20000;
    static constexpr float kMaxNoteTime = 60.0f;
    static constexpr size_t kMaxNameLength = 64;

    static std::shared_ptr<KeyvoloSong> Read(std::string_view text, std::string_view source);
};

}  // namespace games::piano
