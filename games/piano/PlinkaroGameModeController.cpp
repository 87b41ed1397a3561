/*
 * Connects each listed pad to its mode's controller and forwards only the first press after an
 * enable; entries without an object or a MagicButton are skipped.
 */
#include "games/piano/PlinkaroGameModeController.h"

#include "games/piano/MagicButton.h"
#include "platform/core/GameObject.h"

namespace games::piano {

void PlinkaroGameModeController::Awake() {
    for (const platform::Ref<platform::GameObject>& button : _buttons) {
        platform::GameObject* object = button.Get();
        MagicButton* pad = object ? object->GetComponent<MagicButton>() : nullptr;
        if (pad)
            pad->ButtonClicked = [self = platform::Ref<PlinkaroGameModeController>(this)] {
                if (PlinkaroGameModeController* mode = self.Get()) mode->NotifyButtonClicked();
            };
    }
}

void PlinkaroGameModeController::NotifyButtonClicked() {
    if (_buttonClicked) return;
    // Raised before the callback, so a press notified from inside it is ignored. It is raised even
    // when no callback is set.
    _buttonClicked = true;
    if (ButtonClicked) ButtonClicked();
}

}  // namespace games::piano
