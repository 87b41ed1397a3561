#pragma once

#include "games/piano/PlinkaroMode.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/IMouseHandler.h"

namespace games::piano {

class CarouselController;

// A mode button on the carousel: a tap changes the mode at once and turns the carousel onto the
// button, 60 degrees from a neighbour's angle or in one jump from anywhere else.
class CarouselButton : public platform::Component, public platform::IMouseHandler {
public:
    static constexpr float kTurnDegrees = 60.0f;
    static constexpr float kStepDegrees = 5.0f;  // per frame, times the curve
    static constexpr int kNearDegrees = 5;

    platform::Ref<CarouselController> _carouselController;
    int _leftButtonDegree = 0;
    int _buttonDegree = 0;
    int _rightButtonDegree = 0;
    PlinkaroMode _mode = PlinkaroMode::PIANO;

    // A press released over the button's collider.
    void OnMouseUpAsButton() override { OnClick(); }

    // Ignored while the song mode counts down.
    void OnClick();
    // Whether an integer angle d (360 read as 0) is near g: equal, or within 5 degrees.
    static bool IsNear(int degree, int target);

    platform::Routine CarouselButtonClickedAnimation();
};

}  // namespace games::piano
