/*
 * Connects the play button to the scene manager and starts the music. Construct has to supply both
 * services before Start, which skips the music when there is no audio manager.
 */
#include "games/giftaroo/MainMenu.h"

#include "platform/ui/Button.h"

namespace games::giftaroo {

void MainMenu::Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager) {
    sceneManager_ = &sceneManager;
    audioManager_ = &audioManager;
}

void MainMenu::Start() {
    if (platform::Button* button = playButton.Get()) {
        // The listener holds a Ref and checks it at every click, instead of relying on a bare this
        // pointer.
        button->OnClick().AddListener([self = platform::Ref<MainMenu>(this)] {
            if (MainMenu* menu = self.Get()) menu->OnClickPlayButton();
        });
    }
    if (auto* audio = audioManager_.Get()) audio->PlayBackgroundMusic();
}

void MainMenu::OnClickPlayButton() {
    if (sceneManager_) sceneManager_->LoadGameScene(gameplayScene.sceneName, true, false);
}

}  // namespace games::giftaroo
