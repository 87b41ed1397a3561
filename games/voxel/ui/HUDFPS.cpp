/*
 * Averages the rates of single frames over an interval, shows the result and starts again.
 */
#include "games/voxel/ui/HUDFPS.h"

#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "platform/util/StringFormat.h"

namespace games::voxel {

void HUDFPS::Start() { timeleft_ = updateInterval; }

void HUDFPS::Update() {
    const float frameTime = platform::Time::DeltaTime();
    timeleft_ -= frameTime;
    // A frame of zero length is left out of the sum to avoid dividing by zero.
    if (frameTime > 0.0f) accum_ += platform::Time::TimeScale() / frameTime;
    ++frames_;
    if (timeleft_ > 0.0f) return;
    if (_fpsCounter) _fpsCounter->SetText(platform::Format("{0:F2} FPS", accum_ / static_cast<float>(frames_)));
    timeleft_ = updateInterval;
    accum_ = 0.0f;
    frames_ = 0;
}

}  // namespace games::voxel
