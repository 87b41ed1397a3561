#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace games::piano {

// Where a UI child sits in its parent: between two anchors (fractions of the parent) with its edges
// moved by the offsets, in canvas units.
struct Frame {
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
    glm::vec2 offsetMin{0.0f};
    glm::vec2 offsetMax{0.0f};

    // A box of `size` centred `centre` away from one anchor point.
    static Frame Box(glm::vec2 anchor, glm::vec2 centre, glm::vec2 size) {
        return {anchor, anchor, centre - size * 0.5f, centre + size * 0.5f};
    }
    // The part of the parent between two anchor points, shrunk by `inset` on every side.
    static Frame Span(glm::vec2 anchorMin, glm::vec2 anchorMax, float inset = 0.0f) {
        return {anchorMin, anchorMax, glm::vec2(inset), glm::vec2(-inset)};
    }
};

// A new UI object under `parent`, placed by the frame.
platform::RectTransform& AddFramed(platform::GameObject& parent, std::string name, const Frame& frame);

}  // namespace games::piano
