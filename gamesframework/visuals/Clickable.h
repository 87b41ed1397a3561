#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/physics2d/IMouseAsButtonHandler.h"

namespace gamesframework {

// Runs its click callback when the mouse button (or a finger) is pressed and released over its
// object's 2D collider, while IsEnable holds. Needs a 2D collider on its object.
class Clickable : public platform::Component, public platform::IMouseAsButtonHandler {
public:
    bool IsEnable() const { return isEnable_; }
    void SetIsEnable(bool enable) { isEnable_ = enable; }

    // Replaces the click callback; an empty one clears it.
    void AddOnClickCallback(std::function<void()> clickCallback);

    // Warns when the object has no 2D collider: nothing could click it.
    void Start() override;
    void OnMouseUpAsButton() override;

private:
    bool isEnable_ = true;
    std::function<void()> OnClick;
};

}  // namespace gamesframework
