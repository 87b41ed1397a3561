/*
 * Derives a rectangle's size from its own width or height, or from its parent's size, and an
 * aspect ratio. A changed setting only marks the layout for a rebuild; the rectangle is written
 * when the layout calls SetLayoutHorizontal, which handles both axes.
 */
#include "platform/ui/AspectRatioFitter.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/EngineLog.h"

namespace platform {

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    if (mode == aspectMode_) return;
    aspectMode_ = mode;
    SetDirty();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // The negated comparison also refuses NaN, which fails every ordering test; isfinite refuses
    // infinity. The ratio is a divisor later, so zero must not get in.
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) {
        EngineLog::Error("AspectRatioFitter.SetAspectRatio: the ratio " + std::to_string(ratio) + " for '" + GetGameObject().Name() +
                         "' is not a positive number; it keeps " + std::to_string(aspectRatio_));
        return;
    }
    if (ratio == aspectRatio_) return;
    aspectRatio_ = ratio;
    SetDirty();
}

void AspectRatioFitter::SetLayoutHorizontal() {
    RectTransform& rect = GetRectTransform();
    switch (aspectMode_) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect.Size().x / aspectRatio_);
            return;
        case AspectMode::HeightControlsWidth:
            rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rect.Size().y * aspectRatio_);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const auto* parent = dynamic_cast<const RectTransform*>(rect.Parent());
            // Without a RectTransform parent the size counts as zero, which leaves a size delta of
            // zero.
            const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
            glm::vec2 size = parentSize;
            // The parent is wider than the aspect: fitting takes its height, enveloping its width.
            const bool parentWider = parentSize.y * aspectRatio_ < parentSize.x;
            // Picks the axis to derive. For a 200 x 100 parent and ratio 1 the parent is wider:
            // fitting derives the width and gives 100 x 100, enveloping derives the height and
            // gives 200 x 200.
            if (parentWider != (aspectMode_ == AspectMode::FitInParent)) {
                size.y = parentSize.x / aspectRatio_;
            } else {
                size.x = parentSize.y * aspectRatio_;
            }
            rect.SetAnchorMin(glm::vec2(0.0f));
            rect.SetAnchorMax(glm::vec2(1.0f));
            rect.SetAnchoredPosition(glm::vec2(0.0f));
            // With the anchors stretched over the parent, the delta is the difference from the
            // parent's size: (-100, 0) in the fitting example.
            rect.SetSizeDelta(size - parentSize);
            return;
        }
    }
}

void AspectRatioFitter::OnEnable() { SetDirty(); }

// Marks directly, because SetDirty does nothing for a component that is not active and enabled.
void AspectRatioFitter::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

void AspectRatioFitter::SetDirty() {
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

}  // namespace platform
