#pragma once

#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/sceneflow/ScenePicker.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
}

namespace games::giftaroo {

// The menu scene: its play button opens the gameplay scene; the music plays meanwhile.
class MainMenu : public platform::Component {
public:
    gamesframework::ScenePicker gameplayScene;
    platform::Ref<platform::Button> playButton;

    void Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager);

    void Start() override;

    void OnClickPlayButton();

private:
    gamesframework::IGameSceneManager* sceneManager_ = nullptr;
    platform::Ref<gamesframework::AudioManager> audioManager_;
};

}  // namespace games::giftaroo
