#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace games::piano {

// One free-play mode's object: it hears its pads and tells once, for the first pad pressed after
// each enable.
class PlinkaroGameModeController : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> _buttons;
    std::function<void()> ButtonClicked;

    void Awake() override;
    void OnEnable() override { _buttonClicked = false; }

    void NotifyButtonClicked();

private:
    bool _buttonClicked = false;
};

}  // namespace games::piano
