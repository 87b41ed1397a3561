#pragma once

namespace platform {

class RectTransform;

// The sizes the layout sees for a rectangle, combined over the layout elements on its object: per
// value, the highest priority element with an opinion (ties: the largest value). Preferred is at
// least min; sizes without an opinion are 0. Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
public:
    LayoutUtility() = delete;

    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
};

}  // namespace platform
