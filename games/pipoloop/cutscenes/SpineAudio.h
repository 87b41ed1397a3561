#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/skeletal/SkeletonAnimator.h"

namespace games::pipoloop {

class CutsceneAudioManager;

// The cutscene's sound track: its music at start, then one numbered sound ("1", "2", ...) for each
// sound event the skeleton's animations step over, in order.
class SpineAudio : public platform::Component {
public:
    static constexpr const char* kMusic = "Bgm01";

    // Template data.
    std::string spineEventName = "spineEvent";
    // The skeleton whose events it follows; the one on this object when unset.
    platform::Ref<platform::SkeletonAnimator> skeletonAnimation;

    // Finds the scene's cutscene sounds, plays the music and listens to the skeleton.
    void Start() override;

    void HandleEvent(const platform::SkeletonTrack& trackEntry, const platform::SkeletonEvent& e);
    int AudioEventSound() const { return audioEventSound_; }

private:
    platform::Ref<CutsceneAudioManager> cutsceneAudioManager_;
    int audioEventSound_ = 0;
};

}  // namespace games::pipoloop
