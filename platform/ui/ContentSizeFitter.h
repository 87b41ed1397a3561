#pragma once

#include "platform/ui/ILayoutController.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

// Sizes its own rectangle to its minimum or preferred size (from the layout elements on its
// object, such as a layout group or a text), per axis.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void FitAlongAxis(int axis, FitMode mode);
    void SetDirty();

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace platform
