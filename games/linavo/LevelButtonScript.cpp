/*
 * Connects one level select button to its level and to the stored progress. SetupButton records
 * the level and hooks the press, and DrawButton, which must come later, chooses between the locked
 * and unlocked look using the level recorded there.
 */
#include "games/linavo/LevelButtonScript.h"

#include <stdexcept>

#include "games/linavo/LinavoGameManager.h"
#include "games/linavo/StarPainter.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"

namespace games::linavo {

void LevelButtonScript::SetGameManager(LinavoGameManager* manager) {
    // The first live manager wins, so SetupButton and IsLevelUnlocked can run in either order.
    if (!gameManager_.Get()) gameManager_ = manager;
}

void LevelButtonScript::SetupButton(const gamesframework::LevelInfo& levelInfo, platform::Container& sceneContext) {
    SetGameManager(&sceneContext.Resolve<LinavoGameManager>());
    gameLevel = levelInfo.sceneToLoad;
    if (gamesframework::LockableButton* button = lockableButton.Get()) {
        // An action already on the button is kept and runs first. The level is captured by value,
        // so the press does not depend on levelInfo still existing.
        std::function<void()> before = button->OnUnlockPressAction();
        button->SetOnUnlockPressAction([before, level = levelInfo.sceneToLoad, manager = gameManager_] {
            if (before) before();
            if (LinavoGameManager* target = manager.Get()) target->SetCurrentLevel(level);
        });
    }
    if (platform::Text* text = buttonText.Get()) text->SetText(levelInfo.displayName);
}

bool LevelButtonScript::IsLevelUnlocked(const gamesframework::LevelInfo& levelInfo, platform::Container& sceneContext) {
    SetGameManager(&sceneContext.Resolve<LinavoGameManager>());
    return GameManager()->IsLevelUnlocked(levelInfo.sceneToLoad);
}

void LevelButtonScript::DrawButton(bool isUnlocked) {
    // An empty gameLevel means that SetupButton has not run.
    if (!gameLevel) throw std::logic_error("SetupButton must be called before Drawing!");
    if (platform::Image* background = buttonBg.Get()) background->sprite = isUnlocked ? unlockedSprite : lockedSprite;
    if (platform::GameObject* lock = lockObj.Get()) lock->SetActive(!isUnlocked);
    for (const platform::Ref<platform::Image>& star : stars) {
        if (platform::Image* image = star.Get()) image->GetGameObject().SetActive(isUnlocked);
    }
    StarPainter* starPainter = painter.Get();
    // Stars are painted only for an open level, after their images are activated above; a level
    // without a stored score paints 0.
    if (isUnlocked && starPainter && GameManager()) starPainter->PaintStars(GameManager()->GetLevelScore(*gameLevel));
}

}  // namespace games::linavo
