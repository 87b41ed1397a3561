#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Toggle;
}

namespace games::coloringbook {

// Hides the toggle's target graphic while the toggle is on and shows it while it is off.
class DisableToggleGraphicThenOn : public platform::Component {
public:
    platform::Ref<platform::Toggle> toggle;

    void Start() override;

private:
    void Follow(bool isOn);
};

}  // namespace games::coloringbook
