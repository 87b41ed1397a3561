/*
 * Puts a caller's action and choice of sound on the tap sequence: SetupAction attaches the action
 * to OnUnlockPress at start, and the event is raised after the bounce.
 */
#include "gamesframework/buttons/LockableButton.h"

#include <utility>

namespace gamesframework {

void LockableButton::SetOnUnlockPressAction(std::function<void()> action) {
    if (isActionSetup) {
        logger.Error("[LockableButton]: Tried to set unlock press action after button setup");
        return;
    }
    onUnlockPressAction = std::move(action);
}

void LockableButton::SetOverrideDefaultConfirmID(std::string overrideID) {
    _overrideDefaultConfirmID = std::move(overrideID);
    SetSoundID(_overrideDefaultConfirmID);
}

void LockableButton::SetSoundID(const std::string& overrideID) { _soundID = overrideID.empty() ? _defaultSoundID : overrideID; }

// Drops a sound set through SetSoundID alone; an empty override brings back "confirm".
void LockableButton::UpdateLockIcon() { SetSoundID(_overrideDefaultConfirmID); }

void LockableButton::Start() {
    TapAction::Start();
    SetupAction();
}

void LockableButton::SetupAction() {
    // Without an action the flag stays false, so one can still be set later, but it then needs
    // another SetupAction call.
    if (!onUnlockPressAction || isActionSetup) return;
    OnUnlockPress.AddListener(onUnlockPressAction);
    isActionSetup = true;
}

platform::Routine LockableButton::ExecuteAfterButtonAnimation() {
    OnUnlockPress.Invoke();
    co_await platform::NextFrame();
}

}  // namespace gamesframework
