#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gamesframework/buttons/LockableButton.h"
#include "gamesframework/levels/ILevelButtonPainter.h"
#include "gamesframework/levels/ILevelCheckUnlock.h"
#include "gamesframework/sceneflow/ScenePicker.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class GameObject;
}

namespace games::linavo {

class LinavoGameManager;
class StarPainter;

// A level button of the level select: its number, and the best stars when the level is open or a
// lock when it is not. A press first makes its level the current one.
class LevelButtonScript : public platform::Component, public gamesframework::ILevelButtonPainter, public gamesframework::ILevelCheckUnlock {
public:
    std::shared_ptr<platform::Sprite> unlockedSprite;
    std::shared_ptr<platform::Sprite> lockedSprite;
    platform::Ref<StarPainter> painter;
    platform::Ref<platform::Text> buttonText;
    platform::Ref<gamesframework::LockableButton> lockableButton;
    platform::Ref<platform::Image> buttonBg;
    platform::Ref<platform::GameObject> lockObj;
    std::vector<platform::Ref<platform::Image>> stars;
    std::optional<gamesframework::ScenePicker> gameLevel;

    LinavoGameManager* GameManager() const { return gameManager_.Get(); }
    // Kept only when none is set yet.
    void SetGameManager(LinavoGameManager* manager);

    void SetupButton(const gamesframework::LevelInfo& levelInfo, platform::Container& sceneContext) override;
    bool IsLevelUnlocked(const gamesframework::LevelInfo& levelInfo, platform::Container& sceneContext) override;
    // Throws std::logic_error before SetupButton.
    void DrawButton(bool isUnlocked) override;

private:
    platform::Ref<LinavoGameManager> gameManager_;
};

}  // namespace games::linavo
