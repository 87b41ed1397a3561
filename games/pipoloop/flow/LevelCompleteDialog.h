#pragma once

#include "gamesframework/audio/AudioManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace games::pipoloop {

class PipoloopManager;

// The dialog over a solved level, in the installer scene: home goes back to the level screen, retry
// plays the level again, next goes on.
class LevelCompleteDialog : public platform::Component {
public:
    static constexpr const char* kShowSound = "PathCompleted";

    // Template data.
    platform::Ref<platform::GameObject> popup;
    platform::Ref<platform::Button> homeButton;
    platform::Ref<platform::Button> retryButton;
    platform::Ref<platform::Button> nextButton;

    void Construct(gamesframework::AudioManager& audioManager, PipoloopManager& gameManager);

    // Binds the three buttons.
    void Start() override;

    // Plays the sound and shows the popup, when it is hidden.
    void ShowLevelCompletedDialog();
    void HideLevelCompletedDialog();

private:
    void Bind(platform::Button* button, void (PipoloopManager::*action)());

    platform::Ref<gamesframework::AudioManager> audioManager_;
    platform::Ref<PipoloopManager> gameManager_;
};

}  // namespace games::pipoloop
