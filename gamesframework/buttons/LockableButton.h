#pragma once

#include <functional>
#include <string>

#include "gamesframework/buttons/TapAction.h"
#include "platform/core/Event.h"

namespace gamesframework {

// A TapAction whose press effect raises OnUnlockPress. The press action and the press sound are set
// from code, before the button starts: at start the action is attached to OnUnlockPress once and is
// fixed from then on. The sound may change at any time; every tap reads it anew.
class LockableButton : public TapAction {
public:
    // Lockable Button
    std::string lockedSoundID;  // the press sound callers give a level not reached yet
    // If empty, will use app's default confirmation sound
    std::string _overrideDefaultConfirmID;
    platform::Event<> OnUnlockPress;  // listeners run in the order they were added; the action joins at start

    const std::function<void()>& OnUnlockPressAction() const { return onUnlockPressAction; }
    // Refused, with an error line, once the action has been attached.
    void SetOnUnlockPressAction(std::function<void()> action);

    const std::string& overrideDefaultConfirmID() const { return _overrideDefaultConfirmID; }
    // Stores the override and applies it with SetSoundID.
    void SetOverrideDefaultConfirmID(std::string overrideID);
    // The press sound: overrideID, or "confirm" when it is empty. The override itself is not stored.
    void SetSoundID(const std::string& overrideID);
    const std::string& LockedSoundID() const { return lockedSoundID; }
    // Re-applies the stored override as the press sound.
    void UpdateLockIcon();

    // TapAction's start, then SetupAction.
    void Start() override;
    // Attaches the press action to OnUnlockPress, once; without an action nothing is attached.
    void SetupAction();
    // Raises OnUnlockPress, then waits one frame.
    platform::Routine ExecuteAfterButtonAnimation() override;

    bool IsActionSetup() const { return isActionSetup; }

private:
    std::function<void()> onUnlockPressAction;
    bool isActionSetup = false;
};

}  // namespace gamesframework
