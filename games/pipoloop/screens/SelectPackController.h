#pragma once

#include "gamesframework/audio/AudioManager.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/di/Container.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace games::pipoloop {

class PipoloopManager;

// The pack screen: one button per pack under "ButtonsPanel", each with its name and, once the pack
// is completed, a tick.
class SelectPackController : public platform::Component {
public:
    static constexpr const char* kPanelName = "ButtonsPanel";
    static constexpr const char* kCompletedName = "PackCompleted";
    static constexpr const char* kNameLabel = "PackName";

    void Construct(gamesframework::AudioManager& audioManager, PipoloopManager& gameManager, logger::TbLogger& logger,
                   platform::Container& container);

    // Starts the music and fills the grid.
    void Start() override;

    void FillGrid();
    // The pack's level screen, or its intro cutscene the first time.
    void LoadPack(int pack);

private:
    void FillButton(platform::GameObject& button, int pack);

    platform::Ref<gamesframework::AudioManager> audioManager_;
    platform::Ref<PipoloopManager> gameManager_;
    logger::TbLogger* logger_ = nullptr;
    platform::Container* container_ = nullptr;
};

}  // namespace games::pipoloop
