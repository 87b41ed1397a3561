/*
 * Turns one finger's movement, or a requested mode, into a rotation about z and sounds when the
 * sector changes. Each update first moves the drag state on from the touch, then compares sectors
 * for the sound. A release far enough from the press picks a mode from the angle, and SetMode
 * starts a coroutine that eases the carousel to that mode's centre and raises PerformModeChange.
 * Drag and coroutine both write through SetAngles, so a press that takes the carousel stops the
 * coroutine first.
 */
#include "games/piano/CarouselController.h"

#include <array>
#include <cmath>
#include <utility>

#include "games/piano/PrismMesh.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/input/Input.h"
#include "platform/math/Rotation.h"
#include "platform/physics/MeshCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/MeshFilter.h"

namespace games::piano {
namespace {

// Sector centres, 60 degrees apart. ModeOfAngle writes the same sectors out as bounds 30 degrees
// either side of these, so an angle changed here has to change there too.
constexpr std::array<std::pair<PlinkaroMode, float>, 6> kModeAngles{{
    {PlinkaroMode::PIANO, 0.0f},
    {PlinkaroMode::ANIMALS, 60.0f},
    {PlinkaroMode::NUMBERS, 120.0f},
    {PlinkaroMode::COLORS, 180.0f},
    {PlinkaroMode::LEAVES, 240.0f},
    {PlinkaroMode::STARS, 300.0f},
}};

// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -30 gives 330,
// and 725 gives 5.
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : (wrapped >= 360.0f ? 0.0f : wrapped);
}

}  // namespace

void CarouselController::Construct(gamesframework::AudioManager& manager) { audioManager = &manager; }

void CarouselController::Awake() {
    angles_ = GetTransform().LocalEulerAngles();
    for (const platform::Ref<platform::GameObject>& button : _carouselButtons) {
        platform::GameObject* object = button.Get();
        if (!object) continue;
        std::shared_ptr<platform::Mesh> prism = MakePrismMesh();
        object->AddComponent<platform::MeshFilter>().sharedMesh = prism;
        object->AddComponent<platform::MeshCollider>().SetSharedMesh(prism);
    }
    for (const auto& [mode, angle] : kModeAngles) _modeToCenterDict[mode] = angle;
}

void CarouselController::Update() {
    UpdateTouch();
    PlaySound();
}

void CarouselController::SetMode(PlinkaroMode mode) {
    _plinkaroMode = mode;
    StartCoroutine(RotateCarousel(ModeAngle(mode)));
}

void CarouselController::ChangeMode(PlinkaroMode plinkaroMode) { PerformModeChange.Invoke(plinkaroMode); }

void CarouselController::SetAngles(glm::vec3 angles) {
    angles_ = {Wrap360(angles.x), Wrap360(angles.y), Wrap360(angles.z)};
    GetTransform().SetLocalRotation(platform::Euler(angles_));
}

float CarouselController::ModeAngle(PlinkaroMode mode) const {
    const auto found = _modeToCenterDict.find(mode);
    return found == _modeToCenterDict.end() ? 0.0f : found->second;
}

int CarouselController::UpdateDegree(int degree) {
    if (degree < 30 || degree >= 330) return 0;
    if (degree < 90) return 60;
    if (degree < 150) return 120;
    if (degree < 210) return 180;
    if (degree < 270) return 240;
    return 300;
}

PlinkaroMode CarouselController::ModeOfAngle(float angle) {
    if (angle > 30.0f && angle <= 90.0f) return PlinkaroMode::ANIMALS;
    if (angle > 90.0f && angle <= 150.0f) return PlinkaroMode::NUMBERS;
    if (angle > 150.0f && angle <= 210.0f) return PlinkaroMode::COLORS;
    if (angle > 210.0f && angle <= 270.0f) return PlinkaroMode::LEAVES;
    if (angle > 270.0f && angle <= 330.0f) return PlinkaroMode::STARS;
    return PlinkaroMode::PIANO;
}

// 350 to 10 wraps to 20 and stays; 10 to 350 wraps to 340 and becomes -20.
float CarouselController::DeltaAngle(float from, float to) {
    const float difference = Wrap360(to - from);
    return difference > 180.0f ? difference - 360.0f : difference;
}

// Past t = 1 the turn goes on beyond the end, by at most its own length, which lets the easing
// curve overshoot. From 350 to 0 the difference is 10: t = 0.5 gives 355 and t = 1.1 gives 1.
// Results may leave [0, 360); SetAngles wraps them.
float CarouselController::LerpAngleNoClamp(float startAngle, float endAngle, float t) {
    const float difference = DeltaAngle(startAngle, endAngle);
    if (t <= 1.0f) return startAngle + difference * std::max(t, 0.0f);
    return endAngle + difference * std::min(t - 1.0f, 1.0f);
}

platform::Routine CarouselController::RotateCarousel(float endAngle) {
    co_await platform::NextFrame{};
    const float start = ZAngle();
    // Already at the target, the turn ends here and PerformModeChange is not raised.
    if (start == endAngle) co_return;
    ChangeMode(_plinkaroMode);
    const glm::vec3 fixed = Angles();
    const float turn = std::abs(DeltaAngle(start, endAngle));
    // Dividing by the turn's length keeps the pace the same for short and long turns: with six
    // buttons a sector is 60, so 60 degrees run at 1.5 per second (2/3 s) and 180 degrees at 0.5
    // (2 s).
    const float sector = 360.0f / static_cast<float>(std::max<size_t>(_carouselButtons.size(), 1));
    // A turn of no length (360 against 0) ends in its first step.
    const float speed = turn > 0.0f ? SPEED_FACTOR * sector / turn : 1.0f / platform::Time::DeltaTime();
    float t = 0.0f;
    while (t < 1.0f) {
        t += platform::Time::DeltaTime() * speed;
        SetAngles({fixed.x, fixed.y, LerpAngleNoClamp(start, endAngle, _carouselAnimationSpeedCurve.Evaluate(t))});
        co_await platform::NextFrame{};
    }
}

void CarouselController::UpdateTouch() {
    if (platform::Input::TouchCount() == 0) {
        // Also ends a drag whose Ended phase was not seen, such as one left standing by Canceled.
        if (_currentState != DragState::None) Release();
        return;
    }
    switch (platform::Input::GetTouch(0).phase) {
        case platform::TouchPhase::Began:
            Click();
            break;
        case platform::TouchPhase::Moved:
        case platform::TouchPhase::Stationary:
            if (_currentState == DragState::DraggingCarousel) Drag();
            break;
        case platform::TouchPhase::Ended:
            if (_currentState != DragState::None) Release();
            break;
        case platform::TouchPhase::Canceled:
            break;
    }
}

void CarouselController::Click() {
    if (_countDownOnGoing) return;
    // The current angle becomes the reference for PlaySound, so the press itself makes no sound.
    _lastDegree = static_cast<int>(std::lround(ZAngle()));
    const glm::vec3 point = PointerWorldPoint();
    const glm::vec3 centre = GetTransform().Position();
    const glm::vec2 offset(point.x - centre.x, point.y - centre.y);
    if (std::hypot(offset.x, offset.y) < kGrabRadius) {
        StopAllCoroutines();  // a snap turn in progress
        _clickPosition = point;
        _currentState = DragState::DraggingCarousel;
    } else {
        _currentState = DragState::Dragging;
    }
}

void CarouselController::Drag() {
    const float x = PointerWorldPoint().x;
    // The first step of a drag only records x; turning from an older value would make the carousel
    // jump. After that, 0.1 units of movement turn it 7.5 degrees.
    if (!_carouselRotationInitialized) {
        _carouselRotationInitialized = true;
    } else {
        const glm::vec3 angles = Angles();
        SetAngles({angles.x, angles.y, angles.z + kDegreesPerUnit * (x - _lastXMousePosition)});
    }
    _lastXMousePosition = x;
}

void CarouselController::Release() {
    if (_currentState == DragState::DraggingCarousel) {
        _carouselRotationInitialized = false;
        const glm::vec3 moved = PointerWorldPoint() - _clickPosition;
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z) >= kSnapDistance) FixCarouselPosition();
    }
    _currentState = DragState::None;
}

void CarouselController::FixCarouselPosition() { SetMode(ModeOfAngle(ZAngle())); }

// _lastDegree may hold a raw angle from Click, so it is reduced to its sector as well; a sector
// centre maps to itself. Going from 85 to 95 degrees changes 60 to 120 and sounds once.
void CarouselController::PlaySound() {
    _degree = UpdateDegree(static_cast<int>(std::lround(ZAngle())));
    _lastDegree = UpdateDegree(_lastDegree);
    if (_degree == _lastDegree) return;
    _lastDegree = _degree;
    if (audioManager) audioManager->PlayWithDynamicAudioSource(kSelectSound);
}

glm::vec3 CarouselController::PointerWorldPoint() const {
    const platform::Camera* camera = _camera.Get();
    // With this fallback the pointer never moves away from the centre, so a drag turns nothing and
    // its release does not snap.
    if (!camera) return GetTransform().Position();
    return camera->ScreenToWorldPoint({platform::Input::MousePosition(), 0.0f});
}

}  // namespace games::piano
