#pragma once

#include <memory>

#include "gamesframework/scenedata/BoolVariable.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/core/Component.h"

namespace games::linavo {

// The overlay whose children are the tutorial's pages: hidden when it wakes, shown at the start of
// a level (with playOnlyOnce, only until it has been finished once), pausing the drawing meanwhile.
class GameTutorial : public platform::Component {
public:
    static constexpr const char* kWatchedKey = "TB_QX_LNV_tutorial_watched";

    bool playOnlyOnce = true;
    std::shared_ptr<gamesframework::BoolVariable> _paused;

    void Construct(gamesframework::IBackButtonPresenter& backButtonPresenter);

    void Awake() override;
    void Start() override;

    bool paused() const { return _paused && _paused->Value(); }
    void SetPaused(bool value);
    void SetChildrenActive(bool active);
    // Hides the pages, shows the back button, stores the watched flag and lets the drawing go on.
    void FinishTutorial();

private:
    gamesframework::IBackButtonPresenter* backButtonPresenter_ = nullptr;
};

}  // namespace games::linavo
