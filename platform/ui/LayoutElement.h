/*
 * Holds fixed layout sizes and hands them out as they stand through ILayoutElement, so the two
 * Calculate methods have nothing to work out. LayoutUtility reads the sizes when it combines the
 * elements of an object, while LayoutGroup asks IgnoreLayout when it collects its children.
 */
#pragma once

#include "platform/ui/ILayoutElement.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

// Overrides the sizes the layout sees for its object (a negative value: no opinion), or takes the
// object out of its parent's layout altogether.
class LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);
    void SetMinWidth(float value);
    void SetMinHeight(float value);
    void SetPreferredWidth(float value);
    void SetPreferredHeight(float value);
    void SetFlexibleWidth(float value);
    void SetFlexibleHeight(float value);
    void SetLayoutPriority(int priority);

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return minWidth_; }
    float PreferredWidth() const override { return preferredWidth_; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    float MinHeight() const override { return minHeight_; }
    float PreferredHeight() const override { return preferredHeight_; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    int LayoutPriority() const override { return layoutPriority_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();

    bool ignoreLayout_ = false;
    // Below zero, which LayoutProperty skips, so a size that was not set leaves the decision to
    // the other layout elements on the object.
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    // One above the 0 of LayoutGroup, so a size set here replaces the one a group on the same
    // object reports, even when it is smaller.
    int layoutPriority_ = 1;
};

}  // namespace platform
