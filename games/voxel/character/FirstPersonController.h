#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/characters/FirstPersonController.h"
#include "platform/core/Ref.h"

namespace platform {
class Animation;
class AnimationClip;
}  // namespace platform

namespace games::voxel {

// The voxel worlds' first-person player: the stock controller with a fly mode ("FlyEnable" enters it
// with a lift of 5 units per second that dies away over 1 s, "FlyUp" and "FlyDown" climb and sink at
// 5, "JumpEnable" leaves it), a jump that keeps rising at the jump speed while "Jump" is held, for at
// most m_MaxJumpTime after the press, walking at the walk speed times the stick's deflection (three
// times that while Left Shift is held), and the hand tool bobbing while it walks. The run speed, the
// walk/run switch and the field-of-view kick of the stock controller are not used.
class FirstPersonController : public platform::FirstPersonController {
public:
    static constexpr const char* m_JumpKey = "Jump";
    static constexpr const char* m_FlyUpKey = "FlyUp";
    static constexpr const char* m_FlyDownKey = "FlyDown";
    static constexpr const char* m_FlyEnableKey = "FlyEnable";
    static constexpr const char* m_JumpEnableKey = "JumpEnable";
    static constexpr float kFlySpeed = 5.0f;
    // Units per second the starting lift loses every second.
    static constexpr float kLiftDecay = 5.0f;
    static constexpr float kShiftSpeedFactor = 3.0f;

    float m_FlySpeed = 0.0f;
    float m_MaxJumpTime = 0.3f;
    std::shared_ptr<platform::AnimationClip> _toolBobbingAnimationClip;
    platform::Ref<platform::Animation> _toolBobbing;

    // Registers the buttons it reads that nobody registered yet.
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    // The look, the fly/jump switch, the jump buttons and the landing (not while flying), the fly speed.
    void Update() override;

    // The body turns to the Euler angles (degrees) on the next look update; the camera's pitch stays.
    void ForceOrientation(glm::vec3 orientation) { m_MouseLook.ForceOrientation(orientation); }

    bool Flying() const { return m_Flying; }
    bool InitialJumpThrust() const { return m_InitialJumpThrust; }
    float DefaultGravityMultiplier() const { return m_DefaultGravityMultiplier; }

protected:
    void GetInput(float& speed) override;
    void UpdateVerticalSpeed() override;
    void UpdateCameraPosition(float speed) override;

private:
    void SwitchMovementMode();
    void ReadJumpButton();
    void UpdateFlySpeed();
    void UpdateToolBobbing();

    bool m_JumpPressed = false;
    bool m_JumpPressedExpired = false;
    float m_startJumpTime = 0.0f;
    bool m_Flying = false;
    bool m_InitialJumpThrust = false;
    float m_DefaultGravityMultiplier = 0.0f;
    std::vector<const char*> registeredButtons_;
};

}  // namespace games::voxel
