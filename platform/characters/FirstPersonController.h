#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/characters/CollisionFlags.h"
#include "platform/characters/FovKick.h"
#include "platform/characters/HeadBob.h"
#include "platform/characters/IControllerColliderHitHandler.h"
#include "platform/characters/JumpBob.h"
#include "platform/characters/MouseLook.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class AudioClip;
class AudioSource;
class Camera;
class CharacterController;

// The stock first-person player: the virtual axes "Horizontal" and "Vertical" walk it (running
// while Left Shift is held), "Mouse X" and "Mouse Y" turn it and its camera (m_MouseLook), the
// button "Jump" jumps; it moves through the CharacterController on its object in the fixed step,
// sticks to the ground while grounded and falls with the world's gravity times m_GravityMultiplier
// otherwise. Its camera (m_Camera, or the main camera) bobs while it walks and dips when it lands,
// widens its view while it runs, and its AudioSource plays footsteps every m_StepInterval of walked
// distance, the jump and the landing sound. What it walks into with a rigid body it pushes.
// A game changes one step of it by overriding the step's operation; the state below is theirs too.
class FirstPersonController : public Component, public IControllerColliderHitHandler {
public:
    bool m_IsWalking = true;
    float m_WalkSpeed = 5.0f;
    float m_RunSpeed = 10.0f;
    // How much longer a running step is than a walking one.
    float m_RunstepLenghten = 0.7f;
    float m_JumpSpeed = 10.0f;
    float m_StickToGroundForce = 10.0f;
    float m_GravityMultiplier = 2.0f;
    MouseLook m_MouseLook;
    bool m_UseFovKick = true;
    FovKick m_FovKick;
    bool m_UseHeadBob = true;
    HeadBob m_HeadBob;
    JumpBob m_JumpBob;
    float m_StepInterval = 5.0f;
    std::vector<std::shared_ptr<AudioClip>> m_FootstepSounds;
    std::shared_ptr<AudioClip> m_JumpSound;
    std::shared_ptr<AudioClip> m_LandSound;
    // Null at start: the main camera.
    Ref<Camera> m_Camera;

    void Start() override;
    // The look, the jump request, the landing.
    void Update() override;
    // Walking, jumping and falling, the footsteps and the camera's bob.
    void FixedUpdate() override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

protected:
    // Turns the character and its camera (m_MouseLook).
    void RotateView();
    // A "Jump" press asks for a jump, kept until the next grounded fixed step.
    void RequestJump();
    // On landing: the camera's dip, the landing sound, no vertical speed, no longer jumping. On
    // leaving the ground without a jump: no vertical speed. Then remembers whether it is grounded.
    void HandleLanding();
    // Reads the walking axes into m_Input (at most 1 long) and gives the speed to walk at.
    virtual void GetInput(float& speed);
    // The vertical part of m_MoveDir for this fixed step.
    virtual void UpdateVerticalSpeed();
    // Grounded: pressed to the ground, or the requested jump starts.
    void MoveOnGround();
    // Airborne: gravity adds to m_MoveDir.
    void Fall();
    void ProgressStepCycle(float speed);
    virtual void UpdateCameraPosition(float speed);
    // Whether the camera bobs this step: the controller moves on the ground.
    bool IsBobbing() const;
    void PlayFootStepAudio();
    void PlayJumpSound();
    void PlayLandingSound();
    void PlaySound(const std::shared_ptr<AudioClip>& clip);
    // The controller and the camera exist (logged once when they do not).
    bool Ready();

    Ref<CharacterController> m_CharacterController;
    Ref<AudioSource> m_AudioSource;
    bool m_Jump = false;
    bool m_Jumping = false;
    bool m_PreviouslyGrounded = true;
    glm::vec2 m_Input{0.0f};
    glm::vec3 m_MoveDir{0.0f};
    CollisionFlags m_CollisionFlags = CollisionFlags::None;
    glm::vec3 m_OriginalCameraPosition{0.0f};
    float m_StepCycle = 0.0f;
    float m_NextStep = 0.0f;
    bool m_ReportedMissingParts = false;
};

}  // namespace platform
