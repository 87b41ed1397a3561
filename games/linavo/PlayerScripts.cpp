/*
 * Carries one attempt from waiting through rolling to ended, with the phase held in shared
 * variables. playingLevel is true while waiting and again after the end, and false only while the
 * character rolls; gameEnded tells the two true cases apart. Trigger contacts either raise the
 * score or start the ending coroutine, which passes through EndGame before it waits and announces
 * the result.
 */
#include "games/linavo/PlayerScripts.h"

#include "games/linavo/LinavoGameManager.h"
#include "gamesframework/scenedata/TBTag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Waits.h"
#include "platform/physics2d/Collider2D.h"

namespace games::linavo {

void PlayerScripts::Construct(LinavoGameManager& gameManager, gamesframework::IBackButtonPresenter& backButtonPresenter,
                              gamesframework::AudioManager& audioManager) {
    gameManager_ = &gameManager;
    backButtonPresenter_ = &backButtonPresenter;
    audioManager_ = &audioManager;
}

void PlayerScripts::Start() {
    score->UpdateValue(0);
    playingLevel->UpdateValue(true);
    gameEnded->UpdateValue(false);
    won->UpdateValue(false);
    if (gamesframework::AudioManager* audio = audioManager_.Get()) audio->PlayBackgroundMusic();
    LinavoGameManager* manager = gameManager_.Get();
    // An already registered player is left in place.
    if (manager && !manager->player.Get()) manager->player = this;
}

void PlayerScripts::OnDestroy() {
    LinavoGameManager* manager = gameManager_.Get();
    // Clears only its own registration, so destroying this object cannot remove another player
    // from the manager.
    if (manager && manager->player.Get() == this) manager->player = nullptr;
}

void PlayerScripts::OnTriggerEnter2D(platform::Collider2D& other) {
    auto* tag = other.GetComponent<gamesframework::TBTag>();
    if (!tag) return;
    if (tag->Tag() == kSpikeTag) {
        Play("Death");
        StartCoroutine(RaiseGameEndEvent(false, kSpikeEndDelay));
    } else if (tag->Tag() == kScoreTag) {
        score->UpdateValue(score->Value() + 1);
        scoreUpdatedEvent->Raise();
        Play("Score");
        // Refused when the tag list lacks it; the star goes all the same.
        tag->SetTag(kInactiveTag);
        platform::Object::Destroy(&other.GetGameObject());
    } else if (tag->Tag() == kWinTag) {
        StartCoroutine(RaiseGameEndEvent(true, 0.0f));
    }
}

void PlayerScripts::StartGame() {
    // Passes only in the waiting phase: a second call finds playingLevel false, and a call after
    // the end finds gameEnded true.
    if (!playingLevel->Value() || gameEnded->Value()) return;
    Play("Start");
    playingLevel->UpdateValue(false);
    gameEnded->UpdateValue(false);
    if (platform::Rigidbody2D* body = rigidbody2D.Get()) body->SetBodyType(platform::RigidbodyType2D::Dynamic);
    if (platform::Animator* character = animator.Get()) character->SetTrigger(kPlayTrigger);
}

bool PlayerScripts::EndGame(bool win) {
    // Lets one ending through per attempt, since the first call sets both flags that later calls
    // are tested against.
    if (playingLevel->Value() || gameEnded->Value()) return false;
    if (backButtonPresenter_) backButtonPresenter_->Hide();
    if (gamesframework::AudioManager* audio = audioManager_.Get()) audio->StopBackgroundMusic();
    playingLevel->UpdateValue(true);
    gameEnded->UpdateValue(true);
    won->UpdateValue(win);
    if (platform::Rigidbody2D* body = rigidbody2D.Get()) body->SetBodyType(platform::RigidbodyType2D::Static);
    return true;
}

platform::Routine PlayerScripts::RaiseGameEndEvent(bool win, float sleep) {
    // The ending is claimed before the wait. If a spike is hit and the goal is touched 0.2 seconds
    // later, the goal's call gets false here, so no win is stored and no second event is raised.
    if (!EndGame(win)) co_return;
    if (sleep > 0.0f) {
        co_await platform::WaitForSeconds{sleep};
    } else {
        co_await platform::NextFrame{};
    }
    if (win) {
        if (LinavoGameManager* manager = gameManager_.Get()) {
            // The score is read after the wait, so a star counted meanwhile is included, and it is
            // stored before the event so listeners find the level already updated.
            manager->UpdateLevelScore(manager->CurrentLevel(), score->Value());
            manager->UnlockNextLevel();
        }
    }
    gameEndedEvent->Raise();
}

void PlayerScripts::Play(const std::string& id) {
    if (gamesframework::AudioManager* audio = audioManager_.Get()) audio->Play(id, false, 1.0f);
}

}  // namespace games::linavo
