#pragma once

#include "platform/ui/ILayoutController.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

// Keeps its own rectangle at an aspect ratio (width / height):
// - WidthControlsHeight / HeightControlsWidth: the height (width) follows the width (height);
// - FitInParent: the largest rectangle of that aspect inside the parent's, centred;
// - EnvelopeParent: the smallest one that covers the parent's, centred.
// The two parent modes stretch the anchors over the parent and centre the pivot's place.
class AspectRatioFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode GetAspectMode() const { return aspectMode_; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const { return aspectRatio_; }
    // Positive; another value is refused with an error line.
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();

    AspectMode aspectMode_ = AspectMode::None;
    float aspectRatio_ = 1.0f;
};

}  // namespace platform
