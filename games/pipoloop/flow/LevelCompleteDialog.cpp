/*
 * Connects the dialog's three buttons to PipoloopManager and shows or hides the popup. The
 * manager's own moves hide the popup again, so the button handlers don't have to.
 */
#include "games/pipoloop/flow/LevelCompleteDialog.h"

#include "games/pipoloop/flow/PipoloopManager.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace games::pipoloop {

void LevelCompleteDialog::Construct(gamesframework::AudioManager& audioManager, PipoloopManager& gameManager) {
    audioManager_ = &audioManager;
    gameManager_ = &gameManager;
}

void LevelCompleteDialog::Start() {
    Bind(homeButton.Get(), &PipoloopManager::LoadPreviousScene);
    Bind(retryButton.Get(), &PipoloopManager::RestartLevel);
    Bind(nextButton.Get(), &PipoloopManager::PlayNextLevel);
}

void LevelCompleteDialog::Bind(platform::Button* button, void (PipoloopManager::*action)()) {
    if (!button) return;
    // The manager reference is copied here, so Construct must run before Start; otherwise the
    // buttons would keep an empty reference and do nothing.
    button->OnClick().AddListener([manager = gameManager_, action] {
        if (PipoloopManager* target = manager.Get()) (target->*action)();
    });
}

void LevelCompleteDialog::ShowLevelCompletedDialog() {
    platform::GameObject* dialog = popup.Get();
    // An already visible popup returns before the sound, so repeated calls don't replay it.
    if (!dialog || dialog->ActiveSelf()) return;
    if (auto* audio = audioManager_.Get()) audio->Play(kShowSound, false, 1.0f);
    dialog->SetActive(true);
}

void LevelCompleteDialog::HideLevelCompletedDialog() {
    if (platform::GameObject* dialog = popup.Get()) dialog->SetActive(false);
}

}  // namespace games::pipoloop
