/*
 * Answers which size the layout sees for a rectangle. Each getter gives LayoutProperty a lambda
 * that reads one value for the axis, and LayoutProperty chooses among the enabled elements.
 * Nothing is cached, so group sizes are those of the last input calculation.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "platform/core/GameObject.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

template <class Read>
float LayoutProperty(const RectTransform& rect, const Read& read) {
    float value = 0.0f;
    int priority = INT_MIN;
    for (const auto& component : rect.GetGameObject().Components()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element || !component->IsActiveAndEnabled()) continue;
        const int elementPriority = element->LayoutPriority();
        if (elementPriority < priority) continue;
        const float elementValue = read(*element);
        // Skipped before the priority is raised, so an element without an opinion does not hide
        // those of lower priority.
        if (elementValue < 0.0f) continue;
        // For priority and value pairs (0, 80), (1, 50), (1, 60) the result goes 80, 50, 60: a
        // higher priority replaces even a larger value.
        if (elementPriority > priority) {
            value = elementValue;
            priority = elementPriority;
        } else {
            value = std::max(value, elementValue);
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.MinWidth() : e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        LayoutProperty(rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.PreferredWidth() : e.PreferredHeight(); });
    // A min of 120 with a preferred of 100 gives 120.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return LayoutProperty(rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight(); });
}

}  // namespace platform
