#pragma once

#include <string>

#include "gamesframework/audio/AudioManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Container.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace games::pipoloop {

class PipoloopManager;

// The level screen of the current pack: a button per level under "Buttons-Panel", open from the
// first level on as the levels are solved, and the two cutscene buttons.
class SelectLevelController : public platform::Component {
public:
    static constexpr const char* kPanelName = "Buttons-Panel";
    static constexpr const char* kPressSound = "Buttons";

    // Template data.
    std::string buttonPrefab;  // the level button's prefab
    platform::Ref<platform::Button> endCutsceneButton;
    platform::Ref<platform::Button> introCutsceneButton;
    platform::Ref<platform::Image> introCutsceneButtonImage;

    void Construct(gamesframework::AudioManager& audioManager, PipoloopManager& gameManager, platform::Container& container);

    // Starts the music, binds the cutscene buttons and fills the grid.
    void Start() override;

    void FillGrid();
    void LoadLevel(int level);

private:
    // The level's stored key, stored first on first sight: 1 for the first level, 0 for the others.
    bool IsUnlocked(int level) const;
    void SetUpCutsceneButtons();

    platform::Ref<gamesframework::AudioManager> audioManager_;
    platform::Ref<PipoloopManager> gameManager_;
    platform::Container* container_ = nullptr;
};

}  // namespace games::pipoloop
