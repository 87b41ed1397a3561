#pragma once

#include "games/linavo/LinavoGameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace games::linavo {

// The first scene's way to the level select.
class LevelSelectLoader : public platform::Component {
public:
    void Construct(LinavoGameManager& gameManager) { gameManager_ = &gameManager; }

    void LoadLevelSelectScene();

private:
    platform::Ref<LinavoGameManager> gameManager_;
};

}  // namespace games::linavo
