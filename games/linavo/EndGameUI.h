#pragma once

#include <memory>
#include <string>

#include "games/linavo/LinavoGameManager.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/scenedata/BoolVariable.h"
#include "gamesframework/scenedata/IntVariable.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace platform {
class GameObject;
}

namespace games::linavo {

class StarPainter;

// The end screen: the collected stars, "Win" or "Lose", and next (after a win, or after a loss when
// the next level is open already), restart and back; next after the last level shows the last-level
// panel. The scene binds ShowEndGameUI to the level's end event.
class EndGameUI : public platform::Component {
public:
    static constexpr const char* kWinSound = "Win";
    static constexpr const char* kLoseSound = "Lose";
    static constexpr const char* kEndGameSound = "EndGame";

    std::shared_ptr<gamesframework::BoolVariable> won;
    std::shared_ptr<gamesframework::IntVariable> score;
    platform::Ref<platform::GameObject> holderObject;
    platform::Ref<platform::GameObject> lastLevelUIObject;
    platform::Ref<platform::Button> nextLevelButton;
    platform::Ref<StarPainter> starPainter;
    std::string resultSoundID;

    void Construct(LinavoGameManager& gameManager, gamesframework::AudioManager& audioManager);

    void Start() override;

    void ShowEndGameUI();
    void PressNextButton();
    void ShowLastLevelUI();
    void GoBack();
    void RestartLevel();

private:
    void StopSound(const std::string& id);
    static void SetShown(const platform::Ref<platform::GameObject>& object, bool shown);

    platform::Ref<LinavoGameManager> gameManager_;
    platform::Ref<gamesframework::AudioManager> audioManager_;
};

}  // namespace games::linavo
