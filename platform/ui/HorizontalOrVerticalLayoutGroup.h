#pragma once

#include "platform/ui/LayoutGroup.h"

namespace platform {

// Arranges the children in a row (horizontal) or a column (vertical) with spacing between them.
// With child control on an axis the group sets the children's sizes from their minimum, preferred
// and flexible sizes; without it they keep their sizes. Force expand gives each child a flexible
// size of at least 1 on that axis, so spare room is shared out.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool expand);
    bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool expand);
    bool ChildControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool control);
    bool ChildControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool control);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}

private:
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    bool isVertical_;
    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
};

}  // namespace platform
