#pragma once

#include <functional>
#include <string>

#include "gamesframework/audio/AudioManager.h"
#include "logger/FallbackLog.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

namespace gamesframework {

// A pressable control beside a UI button. A click plays the press sound and a three-cycle
// squash-and-bounce of `_parentAnimator`'s scale, then runs ExecuteAfterButtonAnimation, the one step
// subclasses override. Clicks that arrive while a sequence runs are ignored; the button takes clicks
// again two frames after that step ends.
class TapAction : public platform::Component {
public:
    static constexpr const char* _defaultSoundID = "confirm";

    // Template data. Durations are seconds of scaled game time; one that is negative or not finite
    // counts as zero (with a warning).
    platform::Ref<platform::Button> _uiButton;
    // Animation Values
    platform::Ref<platform::RectTransform> _parentAnimator;
    float AnimationFirstCycleDuration = 0.15f;
    float AnimationSecondCycleDuration = 0.2f;
    float AnimationThirdCycleDuration = 0.1f;
    float StartingScale = 1.0f;
    float AnimationFirstCycleScale = 0.9f;
    float AnimationSecondCycleScale = 1.1f;
    float AnimationThirdCycleScale = 1.0f;

    void Construct(AudioManager& audioManager, logger::TbLogger& logger);

    // Listens to the button's click (through the virtual OnClick).
    void Start() override;
    // A sequence cut short by disabling returns the button to idle, with the raycaster back on.
    void OnDisable() override;

    // Starts a tap sequence unless one runs.
    virtual void OnClick();
    // One more click listener; it runs at the click itself, before any animation.
    void AddTapActionToButton(std::function<void()> action);
    // The press effect; this one waits one frame.
    virtual platform::Routine ExecuteAfterButtonAnimation();

    void SetAnimationStartingState();
    // One tap sequence: sound, three scale cycles, a frame, the effect, a frame, idle.
    platform::Routine RunAnimation();
    // Eases the scale from startScale to targetScale, sampling each frame while the elapsed time is
    // at most the duration; the last sample stays (no snap to the target).
    platform::Routine ScaleParentAnimator(float animationDuration, float startScale, float targetScale);
    void TurnOffRaycastTargets();
    void TurnOnRaycastTargets();

    // Optional; while it is off no graphic of its canvas takes pointer input.
    platform::GraphicRaycaster* UiRaycaster() const { return uiRaycaster_.Get(); }
    void SetUiRaycaster(platform::GraphicRaycaster* raycaster) { uiRaycaster_ = raycaster; }

    // The id of the press sound the next tap plays.
    const std::string& SoundID() const { return _soundID; }

protected:
    bool _clicked = false;  // true while a sequence runs
    std::string _soundID = _defaultSoundID;
    platform::Ref<AudioManager> audioManager;
    logger::FallbackLog logger;

private:
    void ApplyScale(float scale);
    // A duration the cycle loop can finish: negative and non-finite values become zero.
    float UsableDuration(float duration) const;

    platform::Ref<platform::GraphicRaycaster> uiRaycaster_;
    bool sequenceRunning_ = false;
};

}  // namespace gamesframework
