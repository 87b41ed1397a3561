/*
 * Adds a named child with a rect transform and copies a Frame's anchors and offsets onto it.
 */
#include "games/piano/PianoLayout.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace games::piano {

platform::RectTransform& AddFramed(platform::GameObject& parent, std::string name, const Frame& frame) {
    platform::RectTransform& rect = parent.AddChild(std::move(name)).AddRectTransform();
    // Frame::Box with centre (10, 0) and size (40, 20) arrives here as offsets (-10, -10) and (30,
    // 10).
    rect.SetAnchorMin(frame.anchorMin);
    rect.SetAnchorMax(frame.anchorMax);
    rect.SetOffsetMin(frame.offsetMin);
    rect.SetOffsetMax(frame.offsetMax);
    return rect;
}

}  // namespace games::piano
