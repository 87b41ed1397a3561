#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

class BaseRaycaster;

// One object under a pointer, as a raycaster found it.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;
    float distance = 0.0f;  // along the view: nearer first
    int index = 0;          // the order within the raycaster's own results
    int depth = 0;          // UI draw order: higher is drawn over lower
    int sortingOrder = 0;   // the canvas's sorting order
    glm::vec3 worldPosition{0.0f};
    glm::vec2 screenPosition{0.0f};

    bool IsValid() const { return gameObject && module; }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace platform
