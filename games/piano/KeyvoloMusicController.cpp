/*
 * Runs a song from the button press to its last note and keeps the falling notes in between.
 * NewSongPressed enters CountDown and starts the button's intro, whose end calls PlayNewSong; the
 * countdown then calls StartSong. While Playing, each update steps the song's clock, which calls
 * back into SpawnNote. A note at a receiver stops clock and notes through PauseSong, and the right
 * key removes the oldest note and raises UnpauseSong. _fallingNotes stays oldest first, and a song
 * ends only when it is empty.
 */
#include "games/piano/KeyvoloMusicController.h"

#include "games/piano/CountDownAnimationController.h"
#include "games/piano/FallingNote.h"
#include "games/piano/KeyvoloSong.h"
#include "games/piano/KeyvoloSongButton.h"
#include "games/piano/NoteGenerator.h"
#include "games/piano/NoteReceiver.h"
#include "games/piano/PianoButtonStructure.h"
#include "games/piano/PlinkaroButton.h"
#include "games/piano/VictoryAnimationManager.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Toggle.h"
#include "platform/util/EngineLog.h"

namespace games::piano {

void KeyvoloMusicController::Constructor(gamesframework::AudioManager& manager) { audioManager = &manager; }

void KeyvoloMusicController::Start() {
    // The callbacks hold this Ref and look it up when called, so one that fires after this
    // component is gone does nothing.
    const platform::Ref<KeyvoloMusicController> self(this);
    if (CountDownAnimationController* countDown = _countDownAnimationController.Get()) countDown->SetKeyvoloController(this);
    _fallingNotes.clear();
    for (const platform::Ref<PianoButtonStructure>& laneRef : _pianoButtons) {
        PianoButtonStructure* lane = laneRef.Get();
        if (!lane) continue;
        if (NoteReceiver* receiver = lane->NoteReceiver()) {
            receiver->NoteReachedBottom.AddListener([self] {
                if (KeyvoloMusicController* music = self.Get()) music->NoteReachedReceiver();
            });
            UnpauseSong.AddListener([target = platform::Ref<NoteReceiver>(receiver)] {
                if (NoteReceiver* live = target.Get()) live->DeactivateNoteToBePlayed();
            });
        }
        platform::GameObject* key = lane->PianoButton();
        if (auto* button = key ? key->GetComponent<PlinkaroButton>() : nullptr) {
            button->KeyPressed = [self](SongPitch pitch) {
                if (KeyvoloMusicController* music = self.Get()) music->NotePlayed(pitch);
            };
        }
    }
    for (const platform::Ref<KeyvoloSongButton>& buttonRef : _songButtons) {
        KeyvoloSongButton* button = buttonRef.Get();
        if (!button) continue;
        button->OnSongButtonPressed = [self](KeyvoloSongButton& pressed) {
            if (KeyvoloMusicController* music = self.Get()) music->NewSongPressed(pressed);
        };
        button->OnPlaySong = [self](const std::shared_ptr<KeyvoloSong>& song) {
            if (KeyvoloMusicController* music = self.Get()) music->PlayNewSong(song);
        };
        if (const std::shared_ptr<KeyvoloSong>& song = button->Song()) {
            song->SpawnNextNote = [self](SongPitch pitch) {
                if (KeyvoloMusicController* music = self.Get()) music->SpawnNote(pitch);
            };
        }
    }
}

void KeyvoloMusicController::OnEnable() { SetPianoIdle(); }

std::vector<FallingNote*> KeyvoloMusicController::FallingNotes() const {
    std::vector<FallingNote*> notes;
    for (const RegisteredNote& entry : _fallingNotes) {
        if (FallingNote* note = entry.note.Get()) notes.push_back(note);
    }
    return notes;
}

void KeyvoloMusicController::NewSongPressed(KeyvoloSongButton& songButton) {
    if (_currentState == MusicState::CountDown) return;
    const std::shared_ptr<KeyvoloSong>& song = songButton.Song();
    // Pressing the playing song's button stops it; another song's button falls through and
    // replaces it after ResetKeyvolo.
    if (_currentState == MusicState::Playing && song && song == _currentSongPlaying) {
        SetPianoIdle();
        song->ResetSong();
        ForEachToggle(false, true);
        return;
    }
    // Refused before the input is blocked, so the carousel is never left locked.
    if (!song || song->_notes.empty()) {
        platform::EngineLog::Warning("[KeyvoloMusicController] The song button '" + songButton.GetGameObject().Name() +
                                     "' has no song with notes; nothing starts");
        // Set without notifying, since a notification would come back here as another press. A
        // song that is playing carries on.
        songButton.SetToggleWithoutNotify(false);
        return;
    }
    // Has to come before the state is set to CountDown, because it puts the state back to Idle.
    ResetKeyvolo();
    if (CountDownAnimationController* countDown = _countDownAnimationController.Get()) countDown->BlockInput();
    _currentState = MusicState::CountDown;
    songButton.StartCoroutine(songButton.IntroSequence());
    // Clears every toggle first, then sets the pressed one; the other order would leave none on.
    // The buttons stay disabled until StartSong or SetPianoIdle enables them.
    ForEachToggle(false, false);
    songButton.SetToggleWithoutNotify(true);
}

void KeyvoloMusicController::PlayNewSong(const std::shared_ptr<KeyvoloSong>& song) {
    if (!song || song->_notes.empty()) return;
    _currentState = MusicState::CountDown;
    if (CountDownAnimationController* countDown = _countDownAnimationController.Get()) {
        StartCoroutine(countDown->StartCountDown());
    } else {
        StartSong();
    }
    // Even if the calls above have already reached StartSong, the song is set and rewound here
    // before the next update steps it.
    _currentSongPlaying = song;
    song->ResetSong();
}

void KeyvoloMusicController::StartSong() {
    // The buttons work again during play, to stop the song or choose another.
    for (const platform::Ref<KeyvoloSongButton>& button : _songButtons) {
        if (KeyvoloSongButton* live = button.Get()) live->IsToggleInteractable(true);
    }
    _currentState = MusicState::Playing;
}

void KeyvoloMusicController::SongFinished() {
    Finished.Invoke();
    if (audioManager) audioManager->PlayWithDynamicAudioSource(_songEndedSound);
    if (VictoryAnimationManager* victory = _victoryAnimationManager.Get()) victory->PlayBGAnimation();
    SetPianoIdle();
}

void KeyvoloMusicController::SetPianoIdle() {
    _currentState = MusicState::Idle;
    ResetKeyvolo();
    ForEachToggle(false, true);
}

// Entries go through Forget before the list is cleared, as they hold the listener ids. The pause
// flag is cleared too: a song stopped while a note waits would otherwise leave the next song's
// clock standing.
void KeyvoloMusicController::ResetKeyvolo() {
    for (const RegisteredNote& entry : _fallingNotes) Forget(entry);
    _fallingNotes.clear();
    _songPaused = false;
    _currentState = MusicState::Idle;
    DeactivateNoteGlows();
}

void KeyvoloMusicController::DeactivateNoteGlows() {
    for (const platform::Ref<PianoButtonStructure>& lane : _pianoButtons) {
        const PianoButtonStructure* live = lane.Get();
        if (NoteReceiver* receiver = live ? live->NoteReceiver() : nullptr) receiver->DeactivateNoteToBePlayed();
    }
}

// Only the oldest note counts: with C then E falling, E does nothing until C is played. The note
// need not have reached the bottom. An oldest note that is already destroyed is dropped by any
// key.
void KeyvoloMusicController::NotePlayed(SongPitch notePlayed) {
    if (_fallingNotes.empty()) return;
    const FallingNote* oldest = _fallingNotes.front().note.Get();
    if (oldest && oldest->Pitch() != notePlayed) return;
    // Removed before UnpauseSong is raised, so the played note is not resumed. This call may
    // already finish the song.
    UnregisterFallingNote();
    _songPaused = false;
    UnpauseSong.Invoke();
}

// The flag holds the clock in UpdateFSM and the event stops the notes; without the flag, new notes
// would drop while one waits.
void KeyvoloMusicController::NoteReachedReceiver() {
    _songPaused = true;
    PauseSong.Invoke();
}

// The pitch's value is the lane's index: with seven lanes, 0 to 6 are valid. A note that can't be
// made is skipped, and the song's clock goes on to the next.
void KeyvoloMusicController::SpawnNote(SongPitch pitch) {
    const auto lane = static_cast<size_t>(pitch);
    if (lane >= _pianoButtons.size()) {
        platform::EngineLog::Warning("[KeyvoloMusicController] No lane for the pitch " + std::to_string(lane));
        return;
    }
    const PianoButtonStructure* structure = _pianoButtons[lane].Get();
    NoteGenerator* generator = structure ? structure->NoteGenerator() : nullptr;
    if (!generator) return;
    if (FallingNote* note = generator->GenerateNote(*this)) RegisterFallingNote(*note);
}

// The ids are kept so that Forget can take both listeners off; appending keeps the oldest note in
// front.
void KeyvoloMusicController::RegisterFallingNote(FallingNote& note) {
    const platform::Ref<FallingNote> ref(&note);
    RegisteredNote entry{ref};
    entry.paused = PauseSong.AddListener([ref] {
        if (FallingNote* live = ref.Get()) live->GamePaused();
    });
    entry.resumed = UnpauseSong.AddListener([ref] {
        if (FallingNote* live = ref.Get()) live->GameResumed();
    });
    _fallingNotes.push_back(entry);
}

void KeyvoloMusicController::UnregisterFallingNote() {
    if (_fallingNotes.empty()) return;
    Forget(_fallingNotes.front());
    _fallingNotes.erase(_fallingNotes.begin());
    FinishWhenPlayedThrough();
}

void KeyvoloMusicController::UpdateFSM() {
    if (_currentState != MusicState::Playing || _songPaused || !_currentSongPlaying) return;
    _currentSongPlaying->UpdateSong(platform::Time::DeltaTime());
    // Notes spawned by UpdateSong are registered during that call, so the last one is in the list
    // before the end is tested.
    FinishWhenPlayedThrough();
}

void KeyvoloMusicController::FinishWhenPlayedThrough() {
    // The last note may be played before the clock's next step marks the end: every note released
    // and none left to play ends the song either way.
    if (_currentState != MusicState::Playing || !_fallingNotes.empty() || !_currentSongPlaying) return;
    if (_currentSongPlaying->SongEnded() || _currentSongPlaying->AllNotesReleased()) SongFinished();
}

void KeyvoloMusicController::ForEachToggle(bool isOn, bool interactable) {
    for (const platform::Ref<KeyvoloSongButton>& button : _songButtons) {
        KeyvoloSongButton* live = button.Get();
        if (!live) continue;
        live->SetToggleWithoutNotify(isOn);
        live->IsToggleInteractable(interactable);
    }
}

// Leaves the entry in _fallingNotes, so callers can loop over the list and must erase the entry
// themselves.
void KeyvoloMusicController::Forget(const RegisteredNote& entry) {
    PauseSong.RemoveListener(entry.paused);
    UnpauseSong.RemoveListener(entry.resumed);
    if (FallingNote* note = entry.note.Get()) platform::Object::Destroy(&note->GetGameObject());
}

}  // namespace games::piano
