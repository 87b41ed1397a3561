#pragma once

#include <functional>
#include <string>
#include <vector>

#include "games/piano/KeyvoloNote.h"

namespace games::piano {

// A song and its clock: the clock releases the song's notes in order, each once the song time has
// passed its note time, at most one per step.
class KeyvoloSong {
public:
    std::string SongName;
    std::vector<KeyvoloNote> _notes;  // at least one (the reader refuses a song without notes)
    std::function<void(SongPitch)> SpawnNextNote;

    bool SongEnded() const { return _songEnded; }
    // Every note has been released.
    bool AllNotesReleased() const { return _songNoteIndice >= _notes.size(); }

    void ResetSong();
    void UpdateSong(float timePassed);

private:
    bool _songEnded = false;
    float _songTime = 0.0f;
    float _nextSongTime = 0.0f;
    size_t _songNoteIndice = 0;
};

}  // namespace games::piano
