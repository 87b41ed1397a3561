#pragma once

#include <glm/vec2.hpp>

namespace games::linavo {

// The first finger, or the left mouse button when no finger touches, as one pointer.
struct PrimaryPointer {
    bool down = false;  // pressed this frame
    bool held = false;
    bool up = false;  // released this frame
    glm::vec2 position{0.0f};
    int pointerId = -1;  // the finger id, or the left mouse button's pointer id

    static PrimaryPointer Read();
    // Whether the pointer is over a UI element in this frame's event step.
    bool OverUI() const;
};

}  // namespace games::linavo
