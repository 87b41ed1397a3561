/*
 * Turns a primary-button click into a call of the listeners, through the same checked Press that
 * code can call directly.
 */
#include "platform/ui/Button.h"

namespace platform {

bool Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick_.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (!IsPrimaryButton(eventData)) return;
    Press();
}

}  // namespace platform
