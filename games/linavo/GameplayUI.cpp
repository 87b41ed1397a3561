/*
 * Switches the level between its drawing phase and its running phase. Start shows play and wires
 * both buttons; OnPlay swaps play for replay, starts the character through the game manager and
 * turns line drawing off.
 */
#include "games/linavo/GameplayUI.h"

#include "games/linavo/LinavoGameManager.h"
#include "games/linavo/LineCreator.h"
#include "platform/core/GameObject.h"

namespace games::linavo {

void GameplayUI::Construct(LinavoGameManager& gameManager) { gameManager_ = &gameManager; }

void GameplayUI::Start() {
    SetReplay(false);
    const platform::Ref<GameplayUI> self(this);
    if (platform::Button* play = playButton.Get()) {
        play->OnClick().AddListener([self] {
            GameplayUI* ui = self.Get();
            if (!ui) return;
            ui->OnPlay();
            if (LineCreator* creator = ui->lineCreator.Get()) creator->DisableDrawLine();
        });
    }
    if (platform::Button* replay = replayButton.Get()) {
        replay->OnClick().AddListener([self] {
            if (GameplayUI* ui = self.Get()) ui->OnReplay();
        });
    }
}

void GameplayUI::SetReplay(bool isReplay) {
    // The two buttons get opposite states, so one is shown while the other is hidden.
    if (platform::Button* play = playButton.Get()) play->GetGameObject().SetActive(!isReplay);
    if (platform::Button* replay = replayButton.Get()) replay->GetGameObject().SetActive(isReplay);
}

void GameplayUI::OnPlay() {
    SetReplay(true);
    if (LinavoGameManager* manager = gameManager_.Get()) manager->StartGame();
    if (LineCreator* creator = lineCreator.Get()) creator->DisableDrawLine();
}

void GameplayUI::OnReplay() {
    // Nothing switches the buttons back here: the manager reloads the scene, and Start shows play
    // again.
    if (LinavoGameManager* manager = gameManager_.Get()) manager->RestartLevel();
}

}  // namespace games::linavo
