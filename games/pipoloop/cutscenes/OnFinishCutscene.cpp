/*
 * Plays the cutscene's animation once and, on completion, records it as watched and changes scene.
 * Start either hooks the completion or, when nothing can play, calls Finish directly. Finish acts
 * once, and needs both objects from Construct.
 */
#include "games/pipoloop/cutscenes/OnFinishCutscene.h"

#include "games/pipoloop/flow/StoredProgress.h"
#include "platform/skeletal/SkeletonTrack.h"
#include "platform/util/EngineLog.h"

namespace games::pipoloop {

void OnFinishCutscene::Construct(gamesframework::IGameSceneManager& sceneManager, PipoloopManager& gameManager) {
    sceneManager_ = &sceneManager;
    gameManager_ = &gameManager;
}

void OnFinishCutscene::Start() {
    if (!spine) spine = GetComponent<platform::SkeletonAnimator>();
    platform::SkeletonAnimator* animator = spine.Get();
    // Without a skeleton to wait for, the cutscene ends at once rather than holding the child.
    if (!animator || !animator->SetAnimation(0, animationName, false)) {
        platform::EngineLog::Warning("[OnFinishCutscene] '" + GetGameObject().Name() + "' has no animation '" + animationName +
                                     "' to play; the cutscene ends");
        Finish();
        return;
    }
    animator->OnComplete().AddListener([self = platform::Ref<OnFinishCutscene>(this)](const platform::SkeletonTrack& track) {
        OnFinishCutscene* cutscene = self.Get();
        // Completions on other tracks are ignored, so a second track can't end the cutscene early.
        if (cutscene && track.TrackIndex() == 0) cutscene->Finish();
    });
}

void OnFinishCutscene::Finish() {
    PipoloopManager* manager = gameManager_.Get();
    // The flag is set only after these checks, so a call that finds no manager doesn't use up the
    // one finish.
    if (finished_ || !manager || !sceneManager_) return;
    finished_ = true;
    const std::string packKey = manager->GetPackInternalName(manager->CurrentPackNumber());
    const std::string key = isIntroCutscene ? PipoloopManager::IntroCutsceneKey(packKey) : PipoloopManager::EndCutsceneKey(packKey);
    // Read before the store below; the other way round, a first viewing would count as a replay
    // and never open `nextScene`.
    const bool replay = StoredProgress::Has(key);
    StoredProgress::Store(key, 1);
    if (isIntroCutscene && !replay) {
        sceneManager_->LoadGameScene(nextScene.sceneName, pushToHistory, hideBackButton);
    } else {
        sceneManager_->LoadPreviousScene();
    }
}

}  // namespace games::pipoloop
