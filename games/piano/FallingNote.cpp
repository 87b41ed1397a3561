/*
 * Moves the note down by its fall distance times its velocity each second; pausing and resuming
 * switch the current velocity, which is zero until the first GameResumed.
 */
#include "games/piano/FallingNote.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace games::piano {

void FallingNote::Update() {
    if (_currentGameVelocity == 0.0f) return;
    platform::Transform& transform = GetTransform();
    glm::vec3 position = transform.LocalPosition();
    position.y -= _distanceToFall * platform::Time::DeltaTime() * _currentGameVelocity;
    transform.SetLocalPosition(position);
}

void FallingNote::GamePaused() {
    _currentGameVelocity = 0.0f;
    SetAnimationSpeed(0.0f);
}

// Takes up the song velocity now, so a value set while the note is moving waits for the next
// resume.
void FallingNote::GameResumed() {
    _currentGameVelocity = _songVelocity;
    SetAnimationSpeed(1.0f);
}

void FallingNote::SetAnimationSpeed(float speed) {
    platform::Animation* animation = _noteAnimator.Get();
    if (!animation) return;
    if (animation->GetClip(kNoteClip)) animation->GetState(kNoteClip).SetSpeed(speed);
}

}  // namespace games::piano
