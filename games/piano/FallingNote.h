#pragma once

#include "games/piano/PlinkaroMode.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Animation;
}

namespace games::piano {

// A note falling down its lane in the lane's local units; paused, it stands and its animation
// freezes.
class FallingNote : public platform::Component {
public:
    // The note's own looping animation on _noteAnimator.
    static constexpr const char* kNoteClip = "NoteShine";

    platform::Event<SongPitch> NotePlayed;
    platform::Ref<platform::Animation> _noteAnimator;

    void Update() override;

    // A press on the note.
    void OnClick() { NotePlayed.Invoke(_pitch); }
    void GamePaused();
    void GameResumed();

    float SongVelocity() const { return _songVelocity; }
    void SetSongVelocity(float velocity) { _songVelocity = velocity; }
    float DistanceToFall() const { return _distanceToFall; }
    void SetDistanceToFall(float distance) { _distanceToFall = distance; }
    SongPitch Pitch() const { return _pitch; }
    void SetPitch(SongPitch pitch) { _pitch = pitch; }
    bool Moving() const { return _currentGameVelocity != 0.0f; }

private:
    void SetAnimationSpeed(float speed);

    float _songVelocity = 0.0f;
    float _distanceToFall = 0.0f;
    SongPitch _pitch = SongPitch::C;
    float _currentGameVelocity = 0.0f;
};

}  // namespace games::piano
