/*
 * Sizes a rectangle on each axis to the minimum or preferred size that LayoutUtility reports for
 * it. Changing a mode or enabling the component only marks the layout for rebuild; the size itself
 * is set in the SetLayout methods.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mode == horizontalFit_) return;
    horizontalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mode == verticalFit_) return;
    verticalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetLayoutHorizontal() { FitAlongAxis(0, horizontalFit_); }

void ContentSizeFitter::SetLayoutVertical() { FitAlongAxis(1, verticalFit_); }

void ContentSizeFitter::FitAlongAxis(int axis, FitMode mode) {
    // An unconstrained axis keeps whatever size it already has.
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rect = GetRectTransform();
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::OnEnable() { SetDirty(); }

// SetDirty marks only while the component counts as active and enabled, so this marks directly and
// does not depend on that state.
void ContentSizeFitter::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

void ContentSizeFitter::SetDirty() {
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

}  // namespace platform
