/*
 * Connects the play button to the manager's pack screen; Construct supplies the manager that a
 * click later uses.
 */
#include "games/pipoloop/screens/MainMenuController.h"

#include "games/pipoloop/flow/PipoloopManager.h"
#include "platform/ui/Button.h"

namespace games::pipoloop {

void MainMenuController::Construct(PipoloopManager& gameManager) { gameManager_ = &gameManager; }

void MainMenuController::Start() {
    platform::Button* button = playButton.Get();
    if (!button) return;
    // Captures a Ref instead of `this`, so each click checks that the menu still exists before
    // calling it.
    button->OnClick().AddListener([self = platform::Ref<MainMenuController>(this)] {
        if (MainMenuController* menu = self.Get()) menu->LoadPackScene();
    });
}

void MainMenuController::LoadPackScene() {
    if (PipoloopManager* manager = gameManager_.Get()) manager->LoadPackSelectorScene(true);
}

}  // namespace games::pipoloop
