/*
 * Shows the result of a level and routes the player onward from it. ShowEndGameUI reads the shared
 * won and score variables, paints the stars and remembers the sound it plays in resultSoundID, so
 * that the button handlers can stop that sound before they leave. Start hides both panels, and
 * from then on the holder and the last-level panel replace each other.
 */
#include "games/linavo/EndGameUI.h"

#include "games/linavo/LinavoGameManager.h"
#include "games/linavo/StarPainter.h"
#include "platform/core/GameObject.h"

namespace games::linavo {

void EndGameUI::Construct(LinavoGameManager& gameManager, gamesframework::AudioManager& audioManager) {
    gameManager_ = &gameManager;
    audioManager_ = &audioManager;
}

void EndGameUI::Start() {
    if (platform::Button* next = nextLevelButton.Get()) {
        // The listener keeps a reference and looks the component up at press time, so a press does
        // nothing once the lookup gives null.
        next->OnClick().AddListener([self = platform::Ref<EndGameUI>(this)] {
            if (EndGameUI* ui = self.Get()) ui->PressNextButton();
        });
    }
    SetShown(holderObject, false);
    SetShown(lastLevelUIObject, false);
}

void EndGameUI::ShowEndGameUI() {
    if (StarPainter* painter = starPainter.Get()) painter->PaintStars(score ? score->Value() : 0);
    SetShown(holderObject, true);
    // A missing won variable counts as a loss, just as a missing score counts as 0 stars.
    const bool win = won && won->Value();
    resultSoundID = win ? kWinSound : kLoseSound;
    if (gamesframework::AudioManager* audio = audioManager_.Get()) audio->Play(resultSoundID, false, 1.0f);
    const LinavoGameManager* manager = gameManager_.Get();
    const bool nextOpen = manager && manager->HasNextLevel() && manager->IsNextLevelUnlocked();
    // A win shows the button even on the last level, where PressNextButton then opens the
    // last-level panel. After a loss it needs a next level that is already unlocked.
    if (platform::Button* next = nextLevelButton.Get()) next->GetGameObject().SetActive(win || nextOpen);
}

void EndGameUI::PressNextButton() {
    StopSound(resultSoundID);
    LinavoGameManager* manager = gameManager_.Get();
    if (manager && manager->HasNextLevel()) {
        manager->PlayNextLevel();
    } else {
        ShowLastLevelUI();
    }
}

void EndGameUI::ShowLastLevelUI() {
    SetShown(lastLevelUIObject, true);
    SetShown(holderObject, false);
    if (gamesframework::AudioManager* audio = audioManager_.Get()) audio->Play(kEndGameSound, false, 1.0f);
}

void EndGameUI::GoBack() {
    StopSound(resultSoundID);
    // Back can also be pressed after ShowLastLevelUI has started this sound, so both are stopped.
    StopSound(kEndGameSound);
    if (LinavoGameManager* manager = gameManager_.Get()) manager->GoBack();
}

void EndGameUI::RestartLevel() {
    StopSound(resultSoundID);
    if (LinavoGameManager* manager = gameManager_.Get()) manager->RestartLevel();
}

void EndGameUI::StopSound(const std::string& id) {
    gamesframework::AudioManager* audio = audioManager_.Get();
    if (audio && !id.empty()) audio->Stop(id);
}

void EndGameUI::SetShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace games::linavo
