#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class CanvasGroup;
class Image;
}  // namespace platform

namespace games::voxel {

// The cover shown while a world loads: a progress bar that grows from empty to its full width, and a
// fade-out that switches the cover off.
class LoadingScreenController : public platform::Component {
public:
    platform::Ref<platform::CanvasGroup> _canvasGroup;
    platform::Ref<platform::Image> _progressImage;

    // Keeps the bar's size as its full size and empties it.
    void Awake() override;

    // Bar width = full width × progress (clamped to 0..1), height kept.
    void UpdateProgress(float progress);
    // Each frame the group's alpha = 1 − elapsed / time; once time has passed, alpha 0 and the cover's
    // object off. Start it with StartCoroutine.
    platform::Routine Fadeout(float time);

    glm::vec2 CurrentScale() const { return currentScale_; }
    glm::vec2 InitialScale() const { return initialScale_; }

private:
    void ApplyBarSize();
    void SetGroupAlpha(float alpha);

    glm::vec2 currentScale_{1.0f, 1.0f};
    glm::vec2 initialScale_{1.0f, 1.0f};
};

}  // namespace games::voxel
