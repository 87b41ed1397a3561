#pragma once

#include <algorithm>

#include "platform/core/Component.h"

namespace platform {

// Fades and blocks a UI subtree as one.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

    bool interactable = true;
    bool blocksRaycasts = true;

private:
    float alpha_ = 1.0f;
};

}  // namespace platform
