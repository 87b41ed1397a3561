#pragma once

#include "games/piano/PlinkaroMode.h"

namespace games::piano {

// One note of a song: its key, and the song time in seconds since the previous note (for the first
// note, since the song's start).
struct KeyvoloNote {
    using SongPitch = piano::SongPitch;

    SongPitch _pitch = SongPitch::C;
    float _noteTime = 0.0f;

    SongPitch Pitch() const { return _pitch; }
    float NoteTime() const { return _noteTime; }
};

}  // namespace games::piano
