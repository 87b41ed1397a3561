/*
 * Fills a panel with one button per level and keeps those buttons in step with the player's
 * progress. Filling makes each button from the template, lets the painter set it up, asks the
 * unlock check, draws the result and chains the level's load onto the press action. Refreshing
 * repeats only the check, the drawing and the press sound on the buttons already there. The two
 * passes are tied by position: child i of the panel stands for level i, so the panel's order and
 * the list's order must stay the same.
 */
#include "gamesframework/levels/LevelSelectSetup.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "gamesframework/buttons/LockableButton.h"
#include "platform/core/Scene.h"
#include "platform/di/Container.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {
namespace {

// The shared empty vector gives callers a reference that stays valid when there is no list. With a
// list, the reference lives only as long as that list, so a caller that runs other code meanwhile
// must hold the list itself.
const std::vector<LevelInfo>& LevelsOf(const std::shared_ptr<const LevelInfoList>& list) {
    static const std::vector<LevelInfo> none;
    return list ? list->levels : none;
}

}  // namespace

// Only the pointer is kept, so the scene manager must outlive its use by this component.
void LevelSelectSetup::Construct(IGameSceneManager& sceneManager) { this->sceneManager = &sceneManager; }

void LevelSelectSetup::OnEnable() {
    if (initialized) {
        UpdateGrid();
        return;
    }
    FillGrid();
    initialized = true;
}

void LevelSelectSetup::FillGrid() {
    // Held here, so a game component that replaces the list meanwhile cannot free the levels in use.
    const std::shared_ptr<const LevelInfoList> list = levelsList;
    platform::GameObject* panel = buttonPanel.Get();
    if (!list) {
        LogError("it has no levelsList; no buttons were made");
        return;
    }
    if (!panel) {
        LogError("it has no buttonPanel; no buttons were made");
        return;
    }
    platform::Container* context = Context("FillGrid");
    if (!context) return;
    for (const LevelInfo& level : list->levels) {
        platform::GameObject* instance = nullptr;
        try {
            instance = &context->InstantiatePrefab(levelButtonPrefab, &panel->GetTransform());
        } catch (const std::exception& error) {
            LogError("cannot make a level button from '" + levelButtonPrefab + "' (" + error.what() + "); the grid stops before " +
                     level.ToString());
            // Stopping here, rather than going on to the next level, keeps child i paired with
            // level i. A skipped button would shift each later one by a place when UpdateGrid
            // runs.
            return;
        }
        instance->SetName(level.displayName);
        LockableButton* button = instance->GetComponent<LockableButton>();
        ILevelCheckUnlock* check = instance->GetComponent<ILevelCheckUnlock>();
        ILevelButtonPainter* painter = instance->GetComponent<ILevelButtonPainter>();
        // Setup comes before the check and the drawing, so the painter already knows its level
        // when DrawButton is called.
        if (painter) painter->SetupButton(level, *context);
        const bool unlocked = IsUnlocked(level, check, *context);
        if (painter) painter->DrawButton(unlocked);
        if (!button) {
            LogError("the template '" + levelButtonPrefab + "' has no LockableButton; the button of " + level.ToString() +
                     " cannot be pressed");
            // The button stays in the panel although it does nothing, which keeps the positions
            // right for UpdateGrid.
            continue;
        }
        AddLoadAction(*button, level, check);
        ApplyPressSound(*button, unlocked);
    }
}

// Does not add the load action again: AddLoadAction wraps whatever action is present, so a second
// call would make one press ask for the load twice.
void LevelSelectSetup::UpdateGrid() {
    // This copy keeps the levels alive while the checks and painters run, even if one of them
    // replaces levelsList.
    const std::shared_ptr<const LevelInfoList> list = levelsList;
    platform::GameObject* panel = buttonPanel.Get();
    if (!panel) {
        LogError("it has no buttonPanel; nothing was refreshed");
        return;
    }
    platform::Container* context = Context("UpdateGrid");
    if (!context) return;
    const std::vector<LevelInfo>& levels = LevelsOf(list);
    const platform::Transform& panelTransform = panel->GetTransform();
    const size_t children = panelTransform.ChildCount();
    if (children != levels.size()) {
        platform::EngineLog::Warning("LevelSelectSetup on '" + GetGameObject().Name() + "': the panel has " + std::to_string(children) +
                                     " children for " + std::to_string(levels.size()) + " levels; only the first " +
                                     std::to_string(std::min(children, levels.size())) + " are refreshed");
    }
    // With 5 children and 4 levels, children 0 to 3 are refreshed and the last is left as it is.
    for (size_t i = 0; i < std::min(children, levels.size()); ++i) {
        const platform::GameObject& child = panelTransform.GetChild(i).GetGameObject();
        LockableButton* button = child.GetComponent<LockableButton>();
        ILevelCheckUnlock* check = child.GetComponent<ILevelCheckUnlock>();
        ILevelButtonPainter* painter = child.GetComponent<ILevelButtonPainter>();
        const bool unlocked = IsUnlocked(levels[i], check, *context);
        if (painter) painter->DrawButton(unlocked);
        if (button) ApplyPressSound(*button, unlocked);
    }
}

void LevelSelectSetup::LoadLevel(const LevelInfo& levelInfo, ILevelCheckUnlock* levelCheck) {
    if (levelCheck) {
        platform::Container* context = Context("LoadLevel");
        // Without a container the check cannot be asked, so the level counts as locked. A level
        // without a check skips this block and needs no container.
        if (!context || !levelCheck->IsLevelUnlocked(levelInfo, *context)) return;
    }
    if (!sceneManager) {
        LogError("it has no scene manager; " + levelInfo.ToString() + " was not loaded");
        return;
    }
    if (levelInfo.sceneToLoad.sceneName.empty()) {
        LogError(levelInfo.ToString() + " names no scene; nothing was loaded");
        return;
    }
    // Not awaited: the scene manager runs the change and refuses it while another one runs.
    sceneManager->LoadGameScene(levelInfo.sceneToLoad.sceneName, true, false);
}

const std::vector<LevelInfo>& LevelSelectSetup::levelInfos() const { return LevelsOf(levelsList); }

platform::Container* LevelSelectSetup::Context(const char* operation) const {
    if (sceneContext) return sceneContext;
    if (platform::Container* container = GetGameObject().GetScene().GetContainer()) return container;
    LogError(std::string("it has no sceneContext and its scene has no container; ") + operation + " did nothing");
    return nullptr;
}

// The action holds its own copy of the level, because the list may be replaced before the press.
// The grid and the check are held as Refs and looked up at press time, since either may be gone by
// then.
void LevelSelectSetup::AddLoadAction(LockableButton& button, const LevelInfo& level, ILevelCheckUnlock* check) {
    std::function<void()> previous = button.OnUnlockPressAction();
    const platform::Ref<LevelSelectSetup> grid(this);
    // The check is asked again at press time; one that is gone by then cannot let the child in.
    const platform::Ref<platform::Component> checkComponent(dynamic_cast<platform::Component*>(check));
    // Tells a button that never had a check, which may load, from one whose check has been
    // destroyed, which may not. By press time both would give a null component.
    const bool hasCheck = check != nullptr;
    button.SetOnUnlockPressAction([previous = std::move(previous), grid, checkComponent, hasCheck, level] {
        if (previous) previous();
        LevelSelectSetup* self = grid.Get();
        if (!self || (hasCheck && !checkComponent)) return;
        // Null here means that the button never had a check, and LoadLevel then goes ahead without
        // asking.
        self->LoadLevel(level, dynamic_cast<ILevelCheckUnlock*>(checkComponent.Get()));
    });
}

bool LevelSelectSetup::IsUnlocked(const LevelInfo& level, ILevelCheckUnlock* check, platform::Container& context) {
    return !check || check->IsLevelUnlocked(level, context);
}

// The override is set in both cases, so a level unlocked since the last pass does not keep the
// locked sound.
void LevelSelectSetup::ApplyPressSound(LockableButton& button, bool unlocked) {
    button.SetOverrideDefaultConfirmID(unlocked ? std::string() : button.LockedSoundID());
}

void LevelSelectSetup::LogError(const std::string& message) const {
    platform::EngineLog::Error("LevelSelectSetup on '" + GetGameObject().Name() + "': " + message);
}

}  // namespace gamesframework
