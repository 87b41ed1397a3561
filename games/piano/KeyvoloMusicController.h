#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/piano/PlinkaroMode.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace gamesframework {
class AudioManager;
}

namespace games::piano {

class CountDownAnimationController;
class FallingNote;
class KeyvoloSong;
class KeyvoloSongButton;
class PianoButtonStructure;
class VictoryAnimationManager;

// The falling-notes song mode: a song button starts the intro and the countdown, then the song's
// clock drops notes down the seven lanes; a note at the bottom stops everything until its key is
// played, and the song ends once every note has been released and played.
class KeyvoloMusicController : public platform::Component {
public:
    enum class MusicState { CountDown = 0, Playing = 1, Idle = 2 };

    std::string _songEndedSound;
    std::vector<platform::Ref<KeyvoloSongButton>> _songButtons;
    std::vector<platform::Ref<PianoButtonStructure>> _pianoButtons;  // lane i plays pitch i
    platform::Ref<CountDownAnimationController> _countDownAnimationController;
    platform::Event<> PauseSong;
    platform::Event<> UnpauseSong;
    platform::Event<> Finished;
    float _songVelocity = 5.0f;  // lane lengths per second
    platform::Ref<VictoryAnimationManager> _victoryAnimationManager;

    void Constructor(gamesframework::AudioManager& audioManager);
    void Construct(gamesframework::AudioManager& manager) { Constructor(manager); }

    void Start() override;
    void OnEnable() override;
    void Update() override { UpdateFSM(); }

    const std::vector<platform::Ref<PianoButtonStructure>>& PianoButtons() const { return _pianoButtons; }
    float SongVelocity() const { return _songVelocity; }
    bool SongPaused() const { return _songPaused; }
    MusicState CurrentState() const { return _currentState; }
    const std::shared_ptr<KeyvoloSong>& CurrentSong() const { return _currentSongPlaying; }
    // The notes falling or waiting, oldest first.
    std::vector<FallingNote*> FallingNotes() const;

    void NewSongPressed(KeyvoloSongButton& songButton);
    void PlayNewSong(const std::shared_ptr<KeyvoloSong>& song);
    void StartSong();
    void SongFinished();
    void SetPianoIdle();
    void ResetKeyvolo();
    void DeactivateNoteGlows();
    void NotePlayed(SongPitch notePlayed);
    void NoteReachedReceiver();
    void SpawnNote(SongPitch pitch);
    void RegisterFallingNote(FallingNote& note);
    void UnregisterFallingNote();
    void UpdateFSM();

private:
    struct RegisteredNote {
        platform::Ref<FallingNote> note;
        platform::Event<>::ListenerId paused = 0;
        platform::Event<>::ListenerId resumed = 0;
    };

    void ForEachToggle(bool isOn, bool interactable);
    void Forget(const RegisteredNote& entry);
    // The song is over once every note has been released and none is left to play.
    void FinishWhenPlayedThrough();

    std::shared_ptr<KeyvoloSong> _currentSongPlaying;
    bool _songPaused = false;
    MusicState _currentState = MusicState::Idle;
    std::vector<RegisteredNote> _fallingNotes;
    gamesframework::AudioManager* audioManager = nullptr;
};

}  // namespace games::piano
