#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gamesframework/levels/ILevelButtonPainter.h"
#include "gamesframework/levels/ILevelCheckUnlock.h"
#include "gamesframework/levels/LevelInfo.h"
#include "gamesframework/levels/LevelInfoList.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Container;
}

namespace gamesframework {

class LockableButton;

// A level-select grid: the first time it is enabled it makes one button per level of `levelsList`,
// in list order, under `buttonPanel`; every later enable redraws the buttons and sets their press
// sounds again. A press loads the level's scene when the button's check (asked at press time) lets
// the child in. The game's template carries a LockableButton and, optionally, an ILevelButtonPainter
// and an ILevelCheckUnlock. A subclass with a Construct of its own calls this one.
class LevelSelectSetup : public platform::Component {
public:
    platform::Ref<platform::GameObject> buttonPanel;  // holds nothing but the level buttons
    std::string levelButtonPrefab;
    std::shared_ptr<const LevelInfoList> levelsList;
    // The container the buttons are made through and the game's components are handed; unset, the
    // container of the scene the grid belongs to. One that is set must outlive the grid (its own
    // scene's, or the application's).
    platform::Container* sceneContext = nullptr;

    void Construct(IGameSceneManager& sceneManager);

    // The first time FillGrid, every later time UpdateGrid.
    void OnEnable() override;

    void FillGrid();
    // Pairs the panel's children with the levels in order, as far as both go.
    void UpdateGrid();
    // Loads the level's scene (history saved, back button shown) unless the check says it is locked.
    void LoadLevel(const LevelInfo& levelInfo, ILevelCheckUnlock* levelCheck);

    // The levels of levelsList; none without a list.
    const std::vector<LevelInfo>& levelInfos() const;

protected:
    bool initialized = false;
    IGameSceneManager* sceneManager = nullptr;

private:
    // sceneContext, or the grid's scene container; null, with an error naming the operation, when
    // there is neither.
    platform::Container* Context(const char* operation) const;
    // Appends the level's load to the button's press action, after whatever it does already.
    void AddLoadAction(LockableButton& button, const LevelInfo& level, ILevelCheckUnlock* check);
    static bool IsUnlocked(const LevelInfo& level, ILevelCheckUnlock* check, platform::Container& context);
    static void ApplyPressSound(LockableButton& button, bool unlocked);
    void LogError(const std::string& message) const;
};

}  // namespace gamesframework
