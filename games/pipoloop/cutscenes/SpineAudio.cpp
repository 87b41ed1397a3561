/*
 * Starts the cutscene music and then turns matching skeleton events into numbered sound requests.
 * Start finds the sound component and subscribes to the skeleton; HandleEvent does the counting.
 */
#include "games/pipoloop/cutscenes/SpineAudio.h"

#include <string>

#include "games/pipoloop/cutscenes/CutsceneAudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/skeletal/SkeletonEvent.h"
#include "platform/skeletal/SkeletonTrack.h"

namespace games::pipoloop {

void SpineAudio::Start() {
    // The sounds sit on a separate object, so the search covers the scene's roots and takes the
    // first match. If none is found, the cutscene runs silently.
    for (platform::GameObject* root : GetGameObject().GetScene().GetRootGameObjects()) {
        if (auto* sounds = root->GetComponentInChildren<CutsceneAudioManager>()) {
            cutsceneAudioManager_ = sounds;
            break;
        }
    }
    if (CutsceneAudioManager* sounds = cutsceneAudioManager_.Get()) sounds->PlaySound(kMusic);
    if (!skeletonAnimation) skeletonAnimation = GetComponent<platform::SkeletonAnimator>();
    if (platform::SkeletonAnimator* animator = skeletonAnimation.Get()) {
        animator->OnEvent().AddListener(
            [self = platform::Ref<SpineAudio>(this)](const platform::SkeletonTrack& track, const platform::SkeletonEvent& event) {
                if (SpineAudio* audio = self.Get()) audio->HandleEvent(track, event);
            });
    }
}

void SpineAudio::HandleEvent(const platform::SkeletonTrack&, const platform::SkeletonEvent& e) {
    if (e.name != spineEventName) return;
    // Counts even without a sound component. Events with another name don't advance it, so the
    // second matching event plays "2" whatever came between.
    ++audioEventSound_;
    if (CutsceneAudioManager* sounds = cutsceneAudioManager_.Get()) sounds->PlaySound(std::to_string(audioEventSound_));
}

}  // namespace games::pipoloop
