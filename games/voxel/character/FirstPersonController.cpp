/*
 * Moves the player on foot, in a held jump or in flight, on top of the platform's controller.
 * Update reads the virtual buttons into flags and speeds, and UpdateVerticalSpeed later turns
 * these into the vertical movement. Start must run before a mode switch, since leaving fly mode
 * restores the gravity it saved.
 */
#include "games/voxel/character/FirstPersonController.h"

#include <cmath>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/characters/CharacterController.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"

namespace games::voxel {

using platform::VirtualInput;

void FirstPersonController::Awake() {
    // Only buttons registered here are remembered, so OnDestroy leaves those of others in place.
    for (const char* button : {m_JumpKey, m_FlyUpKey, m_FlyDownKey, m_FlyEnableKey, m_JumpEnableKey}) {
        if (VirtualInput::ButtonExists(button)) continue;
        VirtualInput::RegisterVirtualButton(button);
        registeredButtons_.push_back(button);
    }
}

void FirstPersonController::OnDestroy() {
    for (const char* button : registeredButtons_) VirtualInput::UnRegisterVirtualButton(button);
    registeredButtons_.clear();
}

void FirstPersonController::Start() {
    platform::FirstPersonController::Start();
    if (m_CharacterController) m_CharacterController->enableOverlapRecovery = true;
    m_JumpPressed = false;
    m_JumpPressedExpired = false;
    m_Jumping = false;
    // Saved before flying sets the multiplier to 0; saved later, it would bring back zero gravity.
    m_DefaultGravityMultiplier = m_GravityMultiplier;
}

void FirstPersonController::Update() {
    if (!Ready()) return;
    RotateView();
    // Before the reads below, so a switch takes effect in the same frame.
    SwitchMovementMode();
    if (!m_Flying) {
        ReadJumpButton();
        HandleLanding();
    }
    if (m_Flying) UpdateFlySpeed();
}

void FirstPersonController::SwitchMovementMode() {
    if (VirtualInput::GetButtonUp(m_JumpEnableKey)) {
        m_Flying = false;
        m_InitialJumpThrust = false;
        m_Jump = false;
        m_GravityMultiplier = m_DefaultGravityMultiplier;
    }
    // Tested after the walk switch, so flying wins when both releases come in one frame.
    if (VirtualInput::GetButtonUp(m_FlyEnableKey)) {
        m_Jump = false;
        m_GravityMultiplier = 0.0f;
        m_Flying = true;
        m_InitialJumpThrust = true;
        m_FlySpeed = kFlySpeed;
    }
}

void FirstPersonController::ReadJumpButton() {
    RequestJump();
    if (VirtualInput::GetButtonDown(m_JumpKey)) {
        m_JumpPressed = true;
        m_startJumpTime = platform::Time::TimeSinceStart();
    }
    if (VirtualInput::GetButtonUp(m_JumpKey)) m_JumpPressed = false;
}

void FirstPersonController::UpdateFlySpeed() {
    if (m_InitialJumpThrust) {
        // From 5, a frame of 0.1 s leaves 4.5; the clamp keeps the lift from turning into a
        // descent.
        m_FlySpeed -= kLiftDecay * platform::Time::DeltaTime();
        if (m_FlySpeed <= 0.0f) {
            m_FlySpeed = 0.0f;
            m_InitialJumpThrust = false;
        }
    }
    // In this order, so a press and a release in one frame leave the last one's speed.
    const struct {
        bool happened;
        float speed;
    } changes[] = {{VirtualInput::GetButtonDown(m_FlyUpKey), kFlySpeed},
                   {VirtualInput::GetButtonUp(m_FlyUpKey), 0.0f},
                   {VirtualInput::GetButtonDown(m_FlyDownKey), -kFlySpeed},
                   {VirtualInput::GetButtonUp(m_FlyDownKey), 0.0f}};
    for (const auto& change : changes) {
        if (!change.happened) continue;
        // Otherwise the decay would eat into the chosen speed on the next frame.
        m_InitialJumpThrust = false;
        m_FlySpeed = change.speed;
    }
}

void FirstPersonController::GetInput(float& speed) {
    const float horizontal = VirtualInput::GetAxis("Horizontal");
    const float vertical = VirtualInput::GetAxis("Vertical");
    m_IsWalking = true;
    // Taken from the axes before they are shortened below: 0.3 and 0.4 give half the walk speed.
    speed = m_WalkSpeed * std::sqrt(horizontal * horizontal + vertical * vertical);
    if (platform::Input::GetKey(platform::KeyCode::LeftShift)) speed *= kShiftSpeedFactor;
    m_Input = glm::vec2(horizontal, vertical);
    const float length = std::sqrt(glm::dot(m_Input, m_Input));
    // Shorter vectors keep their length, so a slight deflection stays slight; (1, 1) becomes about
    // (0.71, 0.71).
    if (length > 1.0f) m_Input /= length;
}

void FirstPersonController::UpdateVerticalSpeed() {
    if (m_CharacterController->IsGrounded()) {
        m_JumpPressedExpired = false;
        MoveOnGround();
    } else if (!m_JumpPressedExpired && m_JumpPressed && platform::Time::TimeSinceStart() - m_startJumpTime <= m_MaxJumpTime) {
        // Still rising on the held button: no gravity this step.
        m_Jump = false;
        m_Jumping = true;
        m_MoveDir.y = m_JumpSpeed;
    } else {
        // Set on the first airborne step without a valid press and cleared only on the ground, so
        // pressing again in mid-air can't resume the rise. With 0.3 s allowed, a press at 2.0 s
        // stops lifting after 2.3 s.
        m_JumpPressedExpired = true;
        Fall();
    }
    // Last, so the fly speed replaces whatever the branches above chose.
    if (m_Flying) m_MoveDir.y = m_FlySpeed;
}

void FirstPersonController::UpdateCameraPosition(float speed) {
    platform::FirstPersonController::UpdateCameraPosition(speed);
    if (m_UseHeadBob) UpdateToolBobbing();
}

void FirstPersonController::UpdateToolBobbing() {
    platform::Animation* bobbing = _toolBobbing.Get();
    if (bobbing == nullptr || !_toolBobbingAnimationClip) return;
    const std::string& name = _toolBobbingAnimationClip->Name();
    // The clip is added on first use, because Play and GetState look it up by name.
    if (bobbing->GetClip(name) == nullptr) bobbing->AddClip(_toolBobbingAnimationClip, name);
    if (!IsBobbing()) {
        // Frozen where it is.
        bobbing->GetState(name).SetSpeed(0.0f);
        return;
    }
    if (!bobbing->IsPlaying(name)) bobbing->Play(name);
    // Undoes the 0 left by a freeze, or the clip would stand still.
    bobbing->GetState(name).SetSpeed(1.0f);
}

}  // namespace games::voxel
