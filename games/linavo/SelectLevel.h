#pragma once

#include "games/linavo/LinavoGameManager.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/levels/LevelSelectSetup.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace games::linavo {

// The level select: the level grid and the stars earned over all levels out of three per level.
class SelectLevel : public gamesframework::LevelSelectSetup {
public:
    static constexpr int starsPerLevel = 3;

    platform::Ref<platform::Text> scoreText;
    int totalStars = 0;

    void Construct(LinavoGameManager& gameManager, gamesframework::IGameSceneManager& gameSceneManager,
                   gamesframework::AudioManager& audioManager);

    void Start() override;
    // The grid's step, then the total.
    void OnEnable() override;

    void GoBack();

private:
    void SetupUI();

    platform::Ref<LinavoGameManager> gameManager_;
    gamesframework::IGameSceneManager* gameSceneManager_ = nullptr;
    platform::Ref<gamesframework::AudioManager> audioManager_;
};

}  // namespace games::linavo
