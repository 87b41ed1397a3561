#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}

namespace games::pipoloop {

class PipoloopManager;

// The title screen: its play button opens the pack screen.
class MainMenuController : public platform::Component {
public:
    // Template data.
    platform::Ref<platform::Button> playButton;

    void Construct(PipoloopManager& gameManager);

    void Start() override;

    void LoadPackScene();

private:
    platform::Ref<PipoloopManager> gameManager_;
};

}  // namespace games::pipoloop
