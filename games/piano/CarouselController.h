#pragma once

#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "games/piano/PlinkaroMode.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gamesframework {
class AudioManager;
}

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace games::piano {

// The rotating mode carousel: the first finger turns it about its z axis, a release snaps it by
// sector onto a mode with an eased turn, and every change of sector sounds. While the song mode
// counts down it ignores presses.
class CarouselController : public platform::Component {
public:
    enum class DragState { Dragging = 0, DraggingCarousel = 1, None = 2 };

    static constexpr float SPEED_FACTOR = 1.5f;
    static constexpr float kGrabRadius = 0.8f;       // world units around the carousel that take a drag
    static constexpr float kSnapDistance = 0.05f;    // a shorter drag does not snap
    static constexpr float kDegreesPerUnit = 75.0f;  // of finger movement in x
    static constexpr const char* kSelectSound = "CarouselSelect";

    // Scene data.
    platform::Ref<platform::Camera> _camera;
    platform::AnimationCurve _carouselAnimationSpeedCurve;
    std::vector<platform::Ref<platform::GameObject>> _carouselButtons;
    platform::Event<PlinkaroMode> PerformModeChange;

    void Construct(gamesframework::AudioManager& audioManager);

    // Gives every carousel button its prism mesh and collider and fills the mode angles.
    void Awake() override;
    // The touch step, then the sector sound.
    void Update() override;

    DragState CurrentState() const { return _currentState; }
    void SetCurrentState(DragState state) { _currentState = state; }
    bool CountDownOnGoing() const { return _countDownOnGoing; }
    void SetCountDownOnGoing(bool onGoing) { _countDownOnGoing = onGoing; }
    PlinkaroMode Mode() const { return _plinkaroMode; }

    // Turns the carousel to the mode's angle; the mode changes as the turn begins.
    void SetMode(PlinkaroMode mode);
    void ChangeMode(PlinkaroMode plinkaroMode);
    // The carousel's rotation in degrees; z in [0, 360).
    glm::vec3 Angles() const { return angles_; }
    void SetAngles(glm::vec3 angles);
    float ZAngle() const { return angles_.z; }
    float ModeAngle(PlinkaroMode mode) const;

    // The sector of an integer angle: 0 below 30 or from 330 on, 60 below 90, ... else 300.
    static int UpdateDegree(int degree);
    // The mode whose snap sector holds the angle (0 <= angle < 360): 30 < a <= 90 ANIMALS, ...
    static PlinkaroMode ModeOfAngle(float angle);
    // The shortest signed turn from one angle to another, in (-180, 180].
    static float DeltaAngle(float from, float to);
    static float LerpAngleNoClamp(float startAngle, float endAngle, float t);

    platform::Routine RotateCarousel(float endAngle);

private:
    void UpdateTouch();
    void Click();
    void Drag();
    void Release();
    void FixCarouselPosition();
    void PlaySound();
    // The pointer's world point through the camera; the carousel's position without a camera.
    glm::vec3 PointerWorldPoint() const;

    bool _carouselRotationInitialized = false;
    float _lastXMousePosition = 0.0f;
    int _degree = 0;
    int _lastDegree = 0;
    glm::vec3 _clickPosition{0.0f};
    gamesframework::AudioManager* audioManager = nullptr;
    PlinkaroMode _plinkaroMode = PlinkaroMode::PIANO;
    DragState _currentState = DragState::None;
    bool _countDownOnGoing = false;
    std::map<PlinkaroMode, float> _modeToCenterDict;

    glm::vec3 angles_{0.0f};
};

}  // namespace games::piano
