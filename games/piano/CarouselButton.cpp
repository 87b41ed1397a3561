/*
 * Answers a tap by changing the mode and then turning the carousel over several frames. The start
 * angle is compared with the two neighbours' angles to pick a direction; with no match the turn is
 * skipped and the final angle is set directly.
 */
#include "games/piano/CarouselButton.h"

#include <algorithm>
#include <cmath>

#include "games/piano/CarouselController.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"

namespace games::piano {
namespace {

constexpr float kLeastStep = 0.05f;

}  // namespace

void CarouselButton::OnClick() {
    const CarouselController* carousel = _carouselController.Get();
    if (!carousel || carousel->CountDownOnGoing()) return;
    StartCoroutine(CarouselButtonClickedAnimation());
}

bool CarouselButton::IsNear(int degree, int target) {
    if (degree == target) return true;
    // Angles near 0 lie on both sides of the wrap, so 356 to 360 and 1 to 4 count, while 355 and 5
    // do not.
    if (target == 0) return (degree > 360 - kNearDegrees && degree <= 360) || (degree > 0 && degree < kNearDegrees);
    return degree > target - kNearDegrees && degree < target + kNearDegrees;
}

platform::Routine CarouselButton::CarouselButtonClickedAnimation() {
    CarouselController* carousel = _carouselController.Get();
    if (!carousel) co_return;
    carousel->ChangeMode(_mode);
    float time = 0.0f;
    const float z0 = carousel->ZAngle();
    glm::vec3 angles = carousel->Angles();
    int degree = static_cast<int>(std::lround(z0));
    if (degree == 360) degree = 0;

    float direction = 0.0f;
    if (IsNear(degree, _leftButtonDegree)) {
        direction = -1.0f;
    } else if (IsNear(degree, _rightButtonDegree)) {
        direction = 1.0f;
    }
    if (direction != 0.0f) {
        // Unwrapped, so the turn is measured across 0.
        while (direction * (angles.z - z0) < kTurnDegrees) {
            // Fetched again after each wait, because the carousel may be destroyed between frames.
            carousel = _carouselController.Get();
            if (!carousel) co_return;
            carousel->SetAngles(angles);
            time += platform::Time::DeltaTime();
            // A curve at or below 0 would never arrive: it moves at least a little.
            angles.z += direction * kStepDegrees * std::max(carousel->_carouselAnimationSpeedCurve.Evaluate(time), kLeastStep);
            co_await platform::NextFrame{};
        }
        carousel = _carouselController.Get();
        if (!carousel) co_return;
    }
    // Removes any overshoot and the unwrapped value: a turn from 300 up to 360 ends at 0.
    angles.z = static_cast<float>(_buttonDegree);
    carousel->SetAngles(angles);
}

}  // namespace games::piano
