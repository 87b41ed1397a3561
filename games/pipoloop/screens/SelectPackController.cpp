/*
 * Runs the pack screen: Start plays the music and instantiates one button per pack, and FillButton
 * gives each its press action, name and tick. A press makes that pack the current one and leads to
 * its level screen or its intro cutscene. Construct has to run before Start, since an absent
 * manager or container leaves the screen empty.
 */
#include "games/pipoloop/screens/SelectPackController.h"

#include <string>

#include "games/pipoloop/flow/LevelData.h"
#include "games/pipoloop/flow/PipoloopManager.h"
#include "games/pipoloop/flow/StoredProgress.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/buttons/LockableButton.h"
#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/ui/Text.h"

namespace games::pipoloop {

void SelectPackController::Construct(gamesframework::AudioManager& audioManager, PipoloopManager& gameManager, logger::TbLogger& logger,
                                     platform::Container& container) {
    audioManager_ = &audioManager;
    gameManager_ = &gameManager;
    logger_ = &logger;
    container_ = &container;
}

void SelectPackController::Start() {
    if (auto* audio = audioManager_.Get()) audio->PlayBackgroundMusic();
    FillGrid();
}

void SelectPackController::FillGrid() {
    PipoloopManager* manager = gameManager_.Get();
    platform::GameObject* panel = platform::GameObject::Find(kPanelName);
    // Level data is required here because it names the prefab of each pack's button.
    if (!manager || !manager->levelData || !panel || !container_) {
        // The logger is null until Construct has run, and this branch is reached in that case too,
        // hence the test.
        if (logger_) logger_->LogError("[SelectPackController] no manager, level data or 'ButtonsPanel'; the pack screen stays empty");
        return;
    }
    for (int pack = 0; pack < manager->MaxPacks(); ++pack) {
        FillButton(container_->InstantiatePrefab(manager->levelData->GetPackButton(pack), &panel->GetTransform()), pack);
    }
}

void SelectPackController::FillButton(platform::GameObject& button, int pack) {
    // FillGrid has already checked the manager, so it is dereferenced directly; another caller
    // would have to check it first.
    PipoloopManager& manager = *gameManager_;
    if (auto* lockable = button.GetComponent<gamesframework::LockableButton>()) {
        // There is no lock test as on the level screen: each pack button with this component gets
        // a load action. The pack number is captured by value, so each button keeps its own.
        lockable->SetOnUnlockPressAction([self = platform::Ref<SelectPackController>(this), pack] {
            if (SelectPackController* controller = self.Get()) controller->LoadPack(pack);
        });
    }
    const std::string packKey = manager.GetPackInternalName(pack);
    bool completed = false;
    if (StoredProgress::Has(packKey)) {
        completed = StoredProgress::Get(PipoloopManager::CompletedKey(packKey)) != 0;
    } else {
        StoredProgress::Store(PipoloopManager::CompletedKey(packKey), 0);
        StoredProgress::Store(PipoloopManager::StarsKey(packKey), 0);
    }
    // The tick and the label are looked up by the names the prefab builder gave them; a prefab
    // lacking either is used without it.
    if (platform::Transform* tick = button.GetTransform().Find(kCompletedName)) tick->GetGameObject().SetActive(completed);
    if (platform::Transform* label = button.GetTransform().Find(kNameLabel)) {
        if (auto* text = label->GetGameObject().GetComponent<platform::Text>()) text->SetText(manager.GetPackDisplayName(pack));
    }
}

void SelectPackController::LoadPack(int pack) {
    PipoloopManager* manager = gameManager_.Get();
    if (!manager) return;
    // This must precede the scene loads, because the level screen reads the current pack number to
    // choose its cutscene picture and completed key.
    manager->SetCurrentPackNumber(pack);
    // The key's presence alone decides; its value is not read.
    if (StoredProgress::Has(PipoloopManager::IntroCutsceneKey(manager->GetPackInternalName(pack)))) {
        manager->LoadLevelSelectorScene();
        return;
    }
    // Music is stopped only on the way to the cutscene. On the other path it is left alone, and
    // the level screen's Start asks for background music itself.
    if (auto* audio = audioManager_.Get()) audio->StopBackgroundMusic();
    manager->LoadIntroCutscene();
}

}  // namespace games::pipoloop
