/*
 * Runs the level screen of the current pack: Start plays the music, wires the cutscene buttons and
 * then instantiates one button per level, drawn open or locked from the stored progress. Construct
 * has to run before Start, because without a manager the cutscene buttons stay unwired and the
 * grid stays empty. Presses come in later through callbacks that hold a Ref and check it before
 * acting.
 */
#include "games/pipoloop/screens/SelectLevelController.h"

#include "games/pipoloop/flow/LevelData.h"
#include "games/pipoloop/flow/PipoloopManager.h"
#include "games/pipoloop/flow/StoredProgress.h"
#include "games/pipoloop/screens/LevelButtonScript.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/buttons/LockableButton.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/util/EngineLog.h"

namespace games::pipoloop {

void SelectLevelController::Construct(gamesframework::AudioManager& audioManager, PipoloopManager& gameManager,
                                      platform::Container& container) {
    audioManager_ = &audioManager;
    gameManager_ = &gameManager;
    container_ = &container;
}

void SelectLevelController::Start() {
    if (auto* audio = audioManager_.Get()) audio->PlayBackgroundMusic();
    SetUpCutsceneButtons();
    FillGrid();
}

void SelectLevelController::SetUpCutsceneButtons() {
    PipoloopManager* manager = gameManager_.Get();
    if (!manager) return;
    // The callbacks run long after this method returns, so they hold a Ref and test it on each
    // press instead of keeping the raw pointer.
    const platform::Ref<PipoloopManager> target(manager);
    if (platform::Button* intro = introCutsceneButton.Get()) {
        intro->OnClick().AddListener([target] {
            if (PipoloopManager* m = target.Get()) m->LoadIntroCutscene();
        });
    }
    if (platform::Button* end = endCutsceneButton.Get()) {
        end->OnClick().AddListener([target] {
            if (PipoloopManager* m = target.Get()) m->LoadEndCutscene(true);
        });
        // The end cutscene opens only when the pack's completed key holds exactly 1. A missing key
        // counts as not completed and is ruled out before its value is read.
        const std::string completed = PipoloopManager::CompletedKey(manager->GetPackInternalName(manager->CurrentPackNumber()));
        end->SetInteractable(StoredProgress::Has(completed) && StoredProgress::Get(completed) == 1);
    }
    // The scene is built without this sprite because it differs per pack; with no level data the
    // image is left as it is.
    if (platform::Image* image = introCutsceneButtonImage.Get(); image && manager->levelData) {
        image->sprite = manager->levelData->GetPackInfo(manager->CurrentPackNumber()).cutsceneButtonImage;
    }
}

void SelectLevelController::FillGrid() {
    PipoloopManager* manager = gameManager_.Get();
    platform::GameObject* panel = platform::GameObject::Find(kPanelName);
    // IsUnlocked dereferences the manager without a test of its own, so this check has to stay
    // ahead of the loop.
    if (!manager || !panel || !container_) {
        platform::EngineLog::Error("[SelectLevelController] no manager or 'Buttons-Panel'; the level screen stays empty");
        return;
    }
    for (int level = 0; level < manager->MaxLevels(); ++level) {
        platform::GameObject& button = container_->InstantiatePrefab(buttonPrefab, &panel->GetTransform());
        const bool unlocked = IsUnlocked(level);
        if (const auto* script = button.GetComponent<LevelButtonScript>()) script->Draw(level, unlocked);
        auto* lockable = button.GetComponent<gamesframework::LockableButton>();
        // A prefab without this component is still drawn, but it gets neither a sound nor an
        // action.
        if (!lockable) continue;
        // A locked level gets the locked sound and skips the registration below, so no load action
        // is attached to it.
        if (!unlocked) {
            lockable->SetSoundID(lockable->LockedSoundID());
            continue;
        }
        lockable->SetOnUnlockPressAction([self = platform::Ref<SelectLevelController>(this), level] {
            if (SelectLevelController* controller = self.Get()) controller->LoadLevel(level);
        });
    }
}

bool SelectLevelController::IsUnlocked(int level) const {
    const std::string key = gameManager_->GetLevelName(level);
    // Only a missing key is written, so a level opened by earlier play stays open on later visits.
    // Despite being const, the method can therefore change stored progress.
    if (!StoredProgress::Has(key)) StoredProgress::Store(key, level == 0 ? 1 : 0);
    // Exactly 1 means open; any other stored value reads as locked.
    return StoredProgress::Get(key) == 1;
}

void SelectLevelController::LoadLevel(int level) {
    // The sound and the fade are started before the scene change is requested. Without an audio
    // manager they are skipped and the level still loads.
    if (auto* audio = audioManager_.Get()) {
        audio->Play(kPressSound, false, 1.0f);
        audio->StopBackgroundWithFade(false);
    }
    if (PipoloopManager* manager = gameManager_.Get()) manager->LoadLevelScene(level, true);
}

}  // namespace games::pipoloop
