/*
 * Runs the tutorial overlay around the shared pause flag. Awake hides the pages, Start shows them,
 * hides the back button and pauses, and FinishTutorial undoes all three and stores the watched
 * key.
 */
#include "games/linavo/GameTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/services/StoredSettings.h"

namespace games::linavo {

void GameTutorial::Construct(gamesframework::IBackButtonPresenter& backButtonPresenter) { backButtonPresenter_ = &backButtonPresenter; }

void GameTutorial::Awake() { SetChildrenActive(false); }

void GameTutorial::Start() {
    // Only the key's presence counts, not its value. Returning here leaves the pages hidden by
    // Awake and the pause flag untouched.
    if (playOnlyOnce && platform::Engine::Current().Settings().HasKey(kWatchedKey)) return;
    SetChildrenActive(true);
    if (backButtonPresenter_) backButtonPresenter_->Hide();
    SetPaused(true);
}

void GameTutorial::SetPaused(bool value) {
    if (_paused) _paused->UpdateValue(value);
}

void GameTutorial::SetChildrenActive(bool active) {
    const platform::Transform& transform = GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) transform.GetChild(i).GetGameObject().SetActive(active);
}

void GameTutorial::FinishTutorial() {
    SetChildrenActive(false);
    if (backButtonPresenter_) backButtonPresenter_->Show();
    platform::StoredSettings& settings = platform::Engine::Current().Settings();
    settings.SetInt(kWatchedKey, 1);
    settings.Save();
    // Drawing resumes last, after the pages are gone and the flag is saved.
    SetPaused(false);
}

}  // namespace games::linavo
