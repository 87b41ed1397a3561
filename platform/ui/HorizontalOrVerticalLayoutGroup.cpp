/*
 * Sizes and places children in one line, with the same code serving rows and columns. For each
 * axis CalcAlongAxis gathers the children's sizes into totals for the group, and
 * SetChildrenAlongAxis later divides the group's actual size using those totals, so calculation
 * must come before layout. Both get each child's sizes from GetChildSizes, which keeps the
 * measuring and the placing in agreement. Each has two branches: along the flow children add up,
 * across it the largest one counts.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutUtility.h"

namespace platform {
namespace {

// Unlike std::clamp, this has a defined result when low is above high. That happens for a flexible
// child with minimum 300 in a group of size 200: the low bound is tested first, so it gets 300.
float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }

}  // namespace

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool expand) {
    if (expand == childForceExpandWidth_) return;
    childForceExpandWidth_ = expand;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool expand) {
    if (expand == childForceExpandHeight_) return;
    childForceExpandHeight_ = expand;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool control) {
    if (control == childControlWidth_) return;
    childControlWidth_ = control;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool control) {
    if (control == childControlHeight_) return;
    childControlHeight_ = control;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1); }

void HorizontalOrVerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0); }

void HorizontalOrVerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1); }

// Without control the current size serves as both minimum and preferred, so the child cannot
// shrink.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        min = child.Size()[axis];
        preferred = min;
        flexible = 0.0f;
    }
    // Applies without control too: the child's slot then grows, though the child itself does not.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    // Axis 0 is across the flow for a vertical group, axis 1 for a horizontal one.
    const bool acrossFlow = isVertical_ != (axis == 1);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    for (const RectTransform* child : RectChildren()) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (acrossFlow) {
            // Padding is part of each candidate because the maximum, unlike the sum below, starts
            // from a total that already holds it.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!acrossFlow && !RectChildren().empty()) {
        // The loop added a spacing after each child, so the last one comes off: three children of
        // 50, spacing 10 and padding 20 give 200 - 10 = 190. An empty group is left out, as it
        // added none.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps the preferred size from falling below the minimum.
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = GetRectTransform().Size()[axis];
    const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    const float alignment = AlignmentOnAxis(ChildAlignment(), axis);
    const float padding = static_cast<float>(axis == 0 ? Padding().Horizontal() : Padding().Vertical());
    const bool acrossFlow = isVertical_ != (axis == 1);

    if (acrossFlow) {
        const float inner = size - padding;
        for (RectTransform* child : RectChildren()) {
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            GetChildSizes(*child, axis, min, preferred, flexible);
            // A flexible child fills the inner length, others stop at their preferred size: in a
            // size of 200 with padding 20, a child with minimum 50 and preferred 100 gets 180 if
            // flexible, else 100.
            const float required = Clamp(inner, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // A child that keeps its size is shifted within its slot: one of 60 in a slot of
                // 100 moves by 20 at alignment 0.5.
                SetChildAlongAxis(*child, axis, start + (required - child->Size()[axis]) * alignment);
            }
        }
        return;
    }

    float position = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float flexibleShare = 0.0f;
    const float surplus = size - TotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (TotalFlexibleSize(axis) == 0.0f) {
            // Nobody takes the spare room, so the whole line is aligned in it. Padding comes off
            // since the total includes it.
            position = GetStartOffset(axis, TotalPreferredSize(axis) - padding);
        } else {
            // A surplus of 100 over a flexible total of 4 gives 25 per unit.
            flexibleShare = surplus / TotalFlexibleSize(axis);
        }
    }
    float towardsPreferred = 0.0f;
    // Equal totals would make the division below 0 / 0 or worse. Otherwise a size of 150 between
    // minimum 100 and preferred 200 gives 0.5, and a size under the minimum gives 0, so children
    // keep their minimum and overflow.
    if (TotalMinSize(axis) != TotalPreferredSize(axis)) {
        towardsPreferred = std::clamp((size - TotalMinSize(axis)) / (TotalPreferredSize(axis) - TotalMinSize(axis)), 0.0f, 1.0f);
    }
    for (RectTransform* child : RectChildren()) {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(*child, axis, min, preferred, flexible);
        const float childSize = min + (preferred - min) * towardsPreferred + flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            SetChildAlongAxis(*child, axis, position + (childSize - child->Size()[axis]) * alignment);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children keep their
        // share of the room.
        position += childSize + spacing_;
    }
}

}  // namespace platform
