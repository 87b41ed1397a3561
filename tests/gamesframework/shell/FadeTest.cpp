/*
 * Checks which presenter calls a loading screen fade makes, and in which frame. The controller
 * runs against a presenter that writes opacity, indicator and activity calls as text, and a helper
 * steps the engine while gathering one joined string per frame. Each expected list therefore fixes
 * the order of the calls, the opacity in every frame and the frame in which the fade ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamesframework/shell/GameLoadingScreenController.h"
#include "support/EngineTest.h"

namespace gamesframework {
namespace {

using ::testing::ElementsAre;

// Writes every presenter call as text, with opacities to two decimals.
class JournalPresenter : public IGameLoadingScreenPresenter {
public:
    void ChangeLoadingScreen(std::shared_ptr<platform::Sprite>, std::shared_ptr<platform::Sprite>,
                             std::shared_ptr<platform::Sprite>) override {}
    void SetOpacity(float opacity) override {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", opacity);
        calls.push_back(text);
    }
    void ShowLoadingIndicator(bool visible) override { calls.push_back(visible ? "indicator on" : "indicator off"); }
    void SetActive(bool active) override { calls.push_back(active ? "on" : "off"); }
    std::vector<std::string> calls;
};

class ShellFadeTest : public platform::testing::EngineTest {
protected:
    ShellFadeTest() { controller.Construct(presenter); }

    // Steps frames of `dt` until the fade ends; the calls made in each frame joined by spaces.
    std::vector<std::string> FramesUntilDone(const platform::Task<>& fade, float dt) {
        // The first entry holds the calls made before any frame is stepped, in the frame that
        // started the fade.
        std::vector<std::string> frames{Joined()};
        // The cap of 100 entries ends the loop for a fade that never finishes; the comparison with
        // the expected list then fails.
        while (!fade.IsDone() && frames.size() < 100) {
            engine().Step(dt);
            frames.push_back(Joined());
        }
        return frames;
    }
    std::string Joined() {
        std::string joined;
        for (const std::string& call : presenter.calls) joined += (joined.empty() ? "" : " ") + call;
        // Emptied so that the next Joined returns only what came after this one.
        presenter.calls.clear();
        return joined;
    }

    JournalPresenter presenter;
    GameLoadingScreenController controller;
};

TEST_F(ShellFadeTest, FadeInWritesTheRealTimeFractionEachFrameAndShowsTheIndicatorAFrameAfterOpaque) {
    Step();                              // real time starts away from zero
    platform::Time::SetTimeScale(0.0f);  // a stopped game clock does not stop the fade
    platform::Task<> fade = controller.FadeIn(false);
    // A step of 0.1 s giving 0.40 means a fade of 0.25 s: 0.1 / 0.25 = 0.4, 0.2 / 0.25 = 0.8, and
    // 0.3 / 0.25 = 1.2 is held at 1.00.
    EXPECT_THAT(FramesUntilDone(fade, 0.1f), ElementsAre("0.00 0.00", "0.40", "0.80", "1.00", "1.00 indicator on"));
}

TEST_F(ShellFadeTest, FadeOutHidesTheIndicatorFirstAndFollowsTheFrameRate) {
    platform::Task<> fade = controller.FadeOut(false);
    // Each frame covers 0.125 / 0.25, half the fade, so the opacity goes from 1.00 to 0.50 and
    // 0.00, and one more frame ends it.
    EXPECT_THAT(FramesUntilDone(fade, 0.125f), ElementsAre("indicator off 1.00 1.00", "0.50", "0.00", "0.00"));
}

TEST_F(ShellFadeTest, SkippedFadesCompleteInTheCallingFrame) {
    platform::Task<> in = controller.FadeIn(true);
    EXPECT_TRUE(in.IsDone());
    EXPECT_EQ(Joined(), "0.00 1.00 indicator on");
    platform::Task<> out = controller.FadeOut(true);
    EXPECT_TRUE(out.IsDone());
    EXPECT_EQ(Joined(), "indicator off 1.00 0.00");
}

}  // namespace
}  // namespace gamesframework
