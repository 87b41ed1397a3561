#pragma once

#include "games/linavo/LinavoGameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace games::linavo {

class LineCreator;

// Play releases the character and ends the drawing; replay, shown from then on, restarts the level.
class GameplayUI : public platform::Component {
public:
    platform::Ref<LineCreator> lineCreator;
    platform::Ref<platform::Button> playButton;
    platform::Ref<platform::Button> replayButton;

    void Construct(LinavoGameManager& gameManager);

    void Start() override;

    void SetReplay(bool isReplay);
    void OnPlay();
    void OnReplay();

private:
    platform::Ref<LinavoGameManager> gameManager_;
};

}  // namespace games::linavo
