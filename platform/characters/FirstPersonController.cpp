/*
 * Drives a first-person character on two clocks. Each frame turns the view, latches a jump press
 * and reacts to a change of ground contact; each fixed step turns the axes into a velocity in
 * m_MoveDir, moves the controller by it, and only then advances footsteps and camera, which read
 * the velocity that move left. The clocks meet in m_Jump, m_Jumping and m_MoveDir.y. Start has to
 * run first, since it finds the controller and gives the head bob and view kick their rest values.
 */
#include "platform/characters/FirstPersonController.h"

#include <glm/geometric.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/characters/CharacterController.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/util/EngineLog.h"
#include "platform/util/Random.h"

namespace platform {

namespace {

// Removes the part of the vector along `normal`, which must have unit length: (1, 0, 0) on the
// slope (0.6, 0.8, 0) gives (0.64, -0.48, 0).
glm::vec3 ProjectOnPlane(glm::vec3 vector, glm::vec3 normal) { return vector - normal * glm::dot(vector, normal); }

glm::vec3 NormalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

}  // namespace

void FirstPersonController::Start() {
    m_CharacterController = GetComponent<CharacterController>();
    m_AudioSource = GetComponent<AudioSource>();
    if (!m_Camera) m_Camera = Camera::Main();
    if (!Ready()) return;
    Transform& camera = m_Camera->GetTransform();
    m_OriginalCameraPosition = camera.LocalPosition();
    m_FovKick.Setup(m_Camera->fieldOfView);
    m_HeadBob.Setup(m_OriginalCameraPosition, m_StepInterval);
    m_StepCycle = 0.0f;
    // Zero here, so the first footstep falls due as soon as the cycle moves at all.
    m_NextStep = m_StepCycle / 2.0f;
    m_Jumping = false;
    m_MouseLook.Init(GetTransform(), camera);
}

void FirstPersonController::Update() {
    if (!Ready()) return;
    RotateView();
    RequestJump();
    HandleLanding();
}

void FirstPersonController::RotateView() { m_MouseLook.LookRotation(GetTransform(), m_Camera->GetTransform()); }

void FirstPersonController::RequestJump() {
    // A press is reported for one frame only, and a frame may pass without a fixed step, so it is
    // held until MoveOnGround uses it up; one made in the air jumps on landing.
    if (!m_Jump) m_Jump = VirtualInput::GetButtonDown("Jump");
}

void FirstPersonController::HandleLanding() {
    const bool grounded = m_CharacterController->IsGrounded();
    if (!m_PreviouslyGrounded && grounded) {
        m_JumpBob.DoBobCycle();
        PlayLandingSound();
        m_MoveDir.y = 0.0f;
        m_Jumping = false;
    }
    // Standing leaves the downward stick speed in m_MoveDir.y; without this, a walk off a ledge
    // would start falling at that speed. A jump is excepted, as its upward speed must survive.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0.0f;
    m_PreviouslyGrounded = grounded;
}

void FirstPersonController::FixedUpdate() {
    if (!Ready()) return;
    float speed = 0.0f;
    GetInput(speed);
    // Along the ground under the character, so slopes are walked at the same speed.
    CharacterController& controller = *m_CharacterController;
    const Transform& transform = GetTransform();
    glm::vec3 desiredMove = transform.Forward() * m_Input.y + transform.Right() * m_Input.x;
    RaycastHit ground;
    if (Physics::SphereCast(transform.Position(), controller.WorldRadius(), glm::vec3(0.0f, -1.0f, 0.0f), ground,
                            controller.WorldHeight() / 2.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)) {
        desiredMove = ProjectOnPlane(desiredMove, ground.normal);
    }
    desiredMove = NormalizedOrZero(desiredMove);
    // y is left to UpdateVerticalSpeed. A slope direction of (0.64, -0.48, 0) has become (0.8,
    // -0.6, 0), so a speed of 5 gives 4 across.
    m_MoveDir.x = desiredMove.x * speed;
    m_MoveDir.z = desiredMove.z * speed;
    UpdateVerticalSpeed();
    m_CollisionFlags = controller.Move(m_MoveDir * Time::FixedDeltaTime());
    ProgressStepCycle(speed);
    UpdateCameraPosition(speed);
}

void FirstPersonController::GetInput(float& speed) {
    const float horizontal = VirtualInput::GetAxis("Horizontal");
    const float vertical = VirtualInput::GetAxis("Vertical");
    m_IsWalking = !Input::GetKey(KeyCode::LeftShift);
    speed = m_IsWalking ? m_WalkSpeed : m_RunSpeed;
    m_Input = glm::vec2(horizontal, vertical);
    if (glm::length(m_Input) > 1.0f) m_Input = glm::normalize(m_Input);
}

void FirstPersonController::UpdateVerticalSpeed() {
    if (m_CharacterController->IsGrounded()) {
        MoveOnGround();
    } else {
        Fall();
    }
}

void FirstPersonController::MoveOnGround() {
    // A constant push down keeps the next move touching the ground, so IsGrounded holds; a jump
    // replaces it.
    m_MoveDir.y = -m_StickToGroundForce;
    if (!m_Jump) return;
    m_MoveDir.y = m_JumpSpeed;
    PlayJumpSound();
    m_Jump = false;
    m_Jumping = true;
}

// Gravity is an acceleration: the step time makes it a speed here, and FixedUpdate multiplies by
// it again for a distance. Any sideways part lasts one step, as x and z are set anew each time.
void FirstPersonController::Fall() { m_MoveDir += Physics::Gravity() * m_GravityMultiplier * Time::FixedDeltaTime(); }

// Adds actual and intended speed: at a walk of 5 the cycle gains 10 a second, so an interval of 5
// gives two footsteps a second; running at 10 with a stride of 0.7 gains 17.
void FirstPersonController::ProgressStepCycle(float speed) {
    const glm::vec3 velocity = m_CharacterController->Velocity();
    const float stride = m_IsWalking ? 1.0f : m_RunstepLenghten;
    if (glm::dot(velocity, velocity) > 0.0f && (m_Input.x != 0.0f || m_Input.y != 0.0f)) {
        m_StepCycle += (glm::length(velocity) + speed * stride) * Time::FixedDeltaTime();
    }
    if (!(m_StepCycle > m_NextStep)) return;
    m_NextStep = m_StepCycle + m_StepInterval;
    PlayFootStepAudio();
}

bool FirstPersonController::IsBobbing() const {
    const glm::vec3 velocity = m_CharacterController->Velocity();
    return glm::dot(velocity, velocity) > 0.0f && m_CharacterController->IsGrounded();
}

void FirstPersonController::UpdateCameraPosition(float speed) {
    if (m_UseFovKick) m_Camera->fieldOfView = m_FovKick.FieldOfView(!m_IsWalking && IsBobbing(), Time::FixedDeltaTime());
    // Comes before the early return, so a landing dip runs its course even with the head bob off.
    m_JumpBob.Advance(Time::FixedDeltaTime());
    if (!m_UseHeadBob) return;
    Transform& camera = m_Camera->GetTransform();
    glm::vec3 position;
    if (IsBobbing()) {
        const float stride = m_IsWalking ? 1.0f : m_RunstepLenghten;
        position = m_HeadBob.DoHeadBob(glm::length(m_CharacterController->Velocity()) + speed * stride, Time::FixedDeltaTime());
        position.y -= m_JumpBob.Offset();
    } else {
        position = camera.LocalPosition();
        // Standing or airborne, the camera keeps its sideways offset while its height returns to
        // rest, less the dip.
        position.y = m_OriginalCameraPosition.y - m_JumpBob.Offset();
    }
    camera.SetLocalPosition(position);
}

void FirstPersonController::PlayFootStepAudio() {
    if (!m_CharacterController->IsGrounded() || m_FootstepSounds.empty()) return;
    // A random one of the others, then it moves to the front so it is not played twice running.
    const size_t count = m_FootstepSounds.size();
    // Index 0 holds the clip played last, so the draw starts at 1: with A, B, C a pick of 2 plays
    // C and leaves C, B, A.
    const size_t pick = count == 1 ? 0 : static_cast<size_t>(EngineServices::Current().GetRandom().Range(1, static_cast<int>(count)));
    PlaySound(m_FootstepSounds[pick]);
    std::swap(m_FootstepSounds[pick], m_FootstepSounds[0]);
}

void FirstPersonController::PlayJumpSound() { PlaySound(m_JumpSound); }

void FirstPersonController::PlayLandingSound() {
    PlaySound(m_LandSound);
    m_NextStep = m_StepCycle + 0.5f;
}

void FirstPersonController::PlaySound(const std::shared_ptr<AudioClip>& clip) {
    if (!m_AudioSource || !clip) return;
    m_AudioSource->SetClip(clip);
    m_AudioSource->Play();
}

void FirstPersonController::OnControllerColliderHit(const ControllerColliderHit& hit) {
    // What it stands on stays where it is.
    if (hit.collisionFlags == CollisionFlags::Below) return;
    Rigidbody* body = hit.rigidbody;
    if (!body || body->IsKinematic()) return;
    // A tenth of the speed it meant to walk at: the controller itself stopped at the body.
    const float deltaTime = Time::DeltaTime();
    if (deltaTime <= 0.0f) return;
    // A move of 0.1 in a frame of 0.02 s means 5 units per second, so an impulse of 0.5; a heavier
    // body gains less speed from it.
    body->AddForce(hit.moveDirection * (hit.moveLength / deltaTime * 0.1f), ForceMode::Impulse);
}

bool FirstPersonController::Ready() {
    if (m_CharacterController && m_Camera) return true;
    if (!m_ReportedMissingParts) {
        EngineLog::Error("FirstPersonController on '" + GetGameObject().Name() +
                         "' needs a CharacterController on its object and a camera; it stays still");
        m_ReportedMissingParts = true;
    }
    return false;
}

}  // namespace platform
