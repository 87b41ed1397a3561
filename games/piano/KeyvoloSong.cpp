/*
 * Steps a song's clock and releases due notes through SpawnNextNote, after ResetSong has loaded
 * the first due time.
 */
#include "games/piano/KeyvoloSong.h"

#include <cassert>

namespace games::piano {

void KeyvoloSong::ResetSong() {
    assert(!_notes.empty());
    _songEnded = false;
    _songNoteIndice = 0;
    _songTime = 0.0f;
    _nextSongTime = _notes.empty() ? 0.0f : _notes.front()._noteTime;
}

void KeyvoloSong::UpdateSong(float timePassed) {
    _songTime += timePassed;
    if (AllNotesReleased()) {
        _songEnded = true;
        return;
    }
    if (_songTime <= _nextSongTime) return;
    if (SpawnNextNote) SpawnNextNote(_notes[_songNoteIndice]._pitch);
    ++_songNoteIndice;
    // Added to the previous due time, not to the clock, so lateness doesn't build up: note times
    // 1.0 and 0.5 fall due at 1.0 and 1.5.
    if (!AllNotesReleased()) _nextSongTime += _notes[_songNoteIndice]._noteTime;
}

}  // namespace games::piano
