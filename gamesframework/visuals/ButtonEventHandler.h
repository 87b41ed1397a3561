#pragma once

#include <functional>

#include "platform/ui/Button.h"

namespace gamesframework {

// A UI button that also runs an action when a pointer goes down on it and one when it goes up,
// each after the button's own handling.
class ButtonEventHandler : public platform::Button {
public:
    // Replaces both actions; either may be empty.
    void Setup(std::function<void()> onPointerDown, std::function<void()> onPointerUp);

    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
    // Clears both actions.
    void OnDestroy() override;

private:
    std::function<void()> _onButtonPointerDown;
    std::function<void()> _onButtonPointerUp;
};

}  // namespace gamesframework
