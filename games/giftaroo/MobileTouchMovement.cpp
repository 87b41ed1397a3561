/*
 * Turns input into a velocity for the character's body and a matching animator trigger. Update
 * goes through the cases by priority and returns at the first that applies: paused, out of lives,
 * key axis, no touch, moving finger. Pause and lives come from state shared with
 * ScoreAndLoseCondition, so this class needs no call when a match starts or ends.
 */
#include "games/giftaroo/MobileTouchMovement.h"

#include <cmath>

#include "games/giftaroo/ScoreAndLoseCondition.h"
#include "gamesframework/scenedata/BoolVariable.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/rendering/Camera.h"

namespace games::giftaroo {

void MobileTouchMovement::Awake() { animator_ = GetComponent<platform::Animator>(); }

void MobileTouchMovement::Update() {
    platform::Rigidbody2D* body = character.Get();
    if (!body) return;
    if (isPaused && isPaused->Value()) {
        Fire("idle");
        Stop(*body);
        return;
    }
    // Clears triggers left from earlier frames, so that a stale "idle" or "running" does not
    // compete with the one fired below.
    Reset("running");
    Reset("idle");

    if (ScoreAndLoseCondition::Lives <= 0) {
        Stop(*body);
        Fire("losing");
        return;
    }
    // A non-zero axis wins over touch; a missing axis counts as 0 and lets the finger decide.
    const float axis = platform::VirtualInput::AxisExists(kHorizontalAxis) ? platform::VirtualInput::GetAxis(kHorizontalAxis) : 0.0f;
    if (axis != 0.0f) {
        body->SetVelocity({moveSpeed * axis, 0.0f});
        Fire("running");
        return;
    }
    if (platform::Input::TouchCount() == 0) {
        Fire("idle");
        Stop(*body);
        return;
    }
    const platform::Touch touch = platform::Input::GetTouch(0);
    if (touch.phase != platform::TouchPhase::Moved) return;  // a finger held still keeps the last velocity
    FollowFinger(*body, touch.position.x, touch.position.y);
    Fire("running");
}

void MobileTouchMovement::Stop(platform::Rigidbody2D& body) { body.SetVelocity({0.0f, 0.0f}); }

void MobileTouchMovement::FollowFinger(platform::Rigidbody2D& body, float screenX, float screenY) {
    const platform::Camera* camera = mainCamera.Get();
    if (!camera) return;
    // Just the x is used: the finger's height does not matter, and the character keeps its own y
    // and z.
    const float targetX = camera->ScreenToWorldPoint({screenX, screenY, 0.0f}).x;
    platform::Transform& transform = body.GetTransform();
    const glm::vec3 position = transform.Position();
    const float difference = targetX - position.x;
    const float distance = std::abs(difference);
    // At speed 150 and a frame of 0.02 s one step is 3 units: a finger 2 units away is reached at
    // once, one 5 units away sets a velocity. Without the snap the character would swing back and
    // forth around the finger. The 0.01 limit also covers a frame time of 0, when the second test
    // cannot be true.
    if (distance < 0.01f || distance < moveSpeed * platform::Time::DeltaTime()) {
        transform.SetPosition({targetX, position.y, position.z});
        body.SetVelocity({0.0f, 0.0f});
        return;
    }
    body.SetVelocity({difference > 0.0f ? moveSpeed : -moveSpeed, 0.0f});
}

void MobileTouchMovement::Fire(const char* trigger) {
    if (platform::Animator* animator = animator_.Get()) animator->SetTrigger(trigger);
}

void MobileTouchMovement::Reset(const char* trigger) {
    if (platform::Animator* animator = animator_.Get()) animator->ResetTrigger(trigger);
}

}  // namespace games::giftaroo
