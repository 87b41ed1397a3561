#pragma once

#include "gamesframework/shell/IGameLoadingScreenPresenter.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"

namespace gamesframework {

// Fades the loading screen in and out on real time, one opacity per frame.
class GameLoadingScreenController : public platform::TaskOwner {
public:
    static constexpr float FADE_TIME = 0.25f;

    void Construct(IGameLoadingScreenPresenter& gameLoadingScreenPresenter);
    void SetActive(bool active);
    // Opacity 0 to 1 over FADE_TIME, then the indicator shows; with skipFade at once.
    platform::Task<> FadeIn(bool skipFade);
    // The indicator hides, then opacity 1 to 0 over FADE_TIME; with skipFade at once.
    platform::Task<> FadeOut(bool skipFade);

private:
    IGameLoadingScreenPresenter* presenter_ = nullptr;
};

}  // namespace gamesframework
