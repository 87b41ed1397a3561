#pragma once

#include <string>

#include "games/pipoloop/flow/PipoloopManager.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/sceneflow/ScenePicker.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/skeletal/SkeletonAnimator.h"

namespace games::pipoloop {

// Ends a cutscene when its skeleton's animation completes: it notes the cutscene as watched and
// goes on. An intro seen for the first time opens `nextScene`; a replayed intro and an end cutscene
// go back to where they were started from.
class OnFinishCutscene : public platform::Component {
public:
    // Template data.
    bool pushToHistory = true;
    bool hideBackButton = false;
    bool isIntroCutscene = true;
    gamesframework::ScenePicker nextScene;
    // The cutscene's skeleton; the one on this object when unset.
    platform::Ref<platform::SkeletonAnimator> spine;
    // Played on track 0 at start, once.
    std::string animationName;

    void Construct(gamesframework::IGameSceneManager& sceneManager, PipoloopManager& gameManager);

    void Start() override;

    // The watched key is stored, then the cutscene leaves.
    void Finish();

private:
    gamesframework::IGameSceneManager* sceneManager_ = nullptr;
    platform::Ref<PipoloopManager> gameManager_;
    bool finished_ = false;
};

}  // namespace games::pipoloop
