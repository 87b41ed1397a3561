#pragma once

#include "platform/core/Component.h"
#include "uiframework/IButtonActionInputPort.h"

namespace uiframework {

// Sits on the back button: a press of the platform::Button on the same object runs the port's action.
class ButtonActionController : public platform::Component {
public:
    void Construct(IButtonActionInputPort& buttonActionInputPort);

    void Awake() override;

    // Runs the port's action; logs and does nothing when no port was injected.
    void Run();

private:
    IButtonActionInputPort* buttonActionInputPort_ = nullptr;
};

}  // namespace uiframework
