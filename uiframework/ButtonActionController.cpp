/*
 * Turns a click on the button of the same object into a call of the injected port's action. The
 * port is looked up at each press, not in Awake, so Construct may run after Awake as long as it
 * comes before the first click.
 */
#include "uiframework/ButtonActionController.h"

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/util/EngineLog.h"

namespace uiframework {

void ButtonActionController::Construct(IButtonActionInputPort& buttonActionInputPort) { buttonActionInputPort_ = &buttonActionInputPort; }

void ButtonActionController::Awake() {
    auto* button = GetComponent<platform::Button>();
    if (!button) return;
    // The button may outlive this component, so the listener holds it weakly.
    button->OnClick().AddListener([self = platform::Ref<ButtonActionController>(this)] {
        if (self) self->Run();
    });
}

void ButtonActionController::Run() {
    if (!buttonActionInputPort_) {
        platform::EngineLog::Error("ButtonActionController.Run: no button action port was injected");
        return;
    }
    buttonActionInputPort_->ExecuteAction();
}

}  // namespace uiframework
