/*
 * Runs the flash screen frame by frame and checks the alpha of its canvas group, the visibility of
 * its image and the number of callbacks. A flash fades in along one curve, jumps to full alpha,
 * fades out along the other and ends hidden, then calls back once. The remaining tests cover
 * instant fades, parts that are absent or destroyed on the way, and an image placed where hiding
 * it would switch off the flash screen too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gamesframework/visuals/FlashScreen.h"
#include "platform/ui/Canvas.h"
#include "support/EngineTest.h"

namespace gamesframework {
namespace {

// A canvas with a canvas group and a flash image below it; the flash screen sits on an object of its
// own. Fades of 0.2 s in (ease in-out to 0.8) and 0.3 s out (linear to 0.6).
class VisualsFlashScreenTest : public platform::testing::EngineTest {
protected:
    VisualsFlashScreenTest() {
        platform::GameObject& canvasObject = platform::GameObject::Create("Canvas");
        canvasObject.AddComponent<platform::Canvas>();
        group = &canvasObject.AddComponent<platform::CanvasGroup>();
        image = &canvasObject.AddChild("Flash").AddComponent<platform::Image>();
        flash = &platform::GameObject::Create("FlashScreen").AddComponent<FlashScreen>();
        flash->_flashTexture = image;
        flash->_canvas = group;
        flash->_fadeInTime = 0.2f;
        flash->_fadeOutTime = 0.3f;
        // Curves that stop short, so the exact ends show.
        flash->_fadeIn = platform::AnimationCurve::EaseInOut(0, 0, 1, 0.8f);
        flash->_fadeOut = platform::AnimationCurve::Linear(0, 0, 1, 0.6f);
        flash->_color = {1.0f, 0.5f, 0.0f, 1.0f};
        // The fields have to be set before this step, because Start hides the image and gives it
        // the flash colour.
        Step();  // Start
    }

    bool ImageShown() const { return image->GetGameObject().ActiveSelf(); }

    platform::CanvasGroup* group = nullptr;
    platform::Image* image = nullptr;
    FlashScreen* flash = nullptr;
};

TEST_F(VisualsFlashScreenTest, AFlashFollowsBothCurvesAndEndsHidden) {
    EXPECT_FALSE(ImageShown()) << "hidden from the start";
    EXPECT_EQ(image->color, flash->_color);

    // The fade's clock is the sum of the frame times, as each frame adds its own.
    std::vector<float> expected;
    // Adds up kDt as floats instead of multiplying, so rounding gathers here as it does in the
    // fade. The first sample is at time 0, the alpha set by the call itself.
    for (float t = 0.0f; t <= 0.2f; t += kDt) expected.push_back(flash->_fadeIn.Evaluate(t / 0.2f));
    const size_t fadeInFrames = expected.size();
    expected.push_back(1.0f);  // the fade-in's end, where the fade-out begins at 1 - 0
    for (float t = kDt; t <= 0.3f; t += kDt) expected.push_back(1.0f - flash->_fadeOut.Evaluate(t / 0.3f));
    expected.push_back(0.0f);
    // At 60 steps a second, 0.2 s is 12 steps, or 13 samples with the one at 0. Rounding decides
    // whether the last sum still counts as within 0.2.
    ASSERT_GE(fadeInFrames, 12u);
    ASSERT_LE(fadeInFrames, 13u);
    // The curves stop at 0.8 and 0.6, so the last samples lie near 0.8 and 0.4. The jumps from
    // there to exactly 1 and 0 show that the ends are set and not read from the curves.
    ASSERT_LT(expected[fadeInFrames - 1], 0.81f);
    ASSERT_GT(expected[expected.size() - 2], 0.39f);

    int finished = 0;
    flash->Flash([&] { ++finished; });
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        // Frame 0 is checked without a step, since Flash() already sets the first alpha and shows
        // the image.
        if (frame > 0) Step();
        const bool last = frame + 1 == expected.size();
        // The two ends must match to the bit; the samples between them may differ by rounding.
        if (frame == fadeInFrames || last) {
            EXPECT_EQ(group->Alpha(), expected[frame]) << "exactly, at frame " << frame;
        } else {
            EXPECT_NEAR(group->Alpha(), expected[frame], 1e-5f) << "frame " << frame;
        }
        EXPECT_EQ(ImageShown(), !last) << "frame " << frame;
        EXPECT_EQ(finished, last ? 1 : 0) << "frame " << frame;
    }
    // More frames must neither call back again nor bring the image back.
    Step(5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(ImageShown());
}

TEST_F(VisualsFlashScreenTest, ZeroFadeTimesAreInstantAndCallbacksMayBeEmpty) {
    flash->_fadeInTime = 0.0f;
    // A negative time counts as no time, like 0.
    flash->_fadeOutTime = -1.0f;
    group->SetAlpha(0.3f);
    int done = 0;
    flash->FadeIn([&] { ++done; });
    // Checked with no Step() in between: alpha, image and callback are all done when FadeIn()
    // returns.
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(ImageShown());
    EXPECT_EQ(done, 1);
    flash->FadeOut();
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(ImageShown());
}

TEST_F(VisualsFlashScreenTest, AMissingPartIsReportedAndNothingFades) {
    int done = 0;
    flash->_canvas = nullptr;
    // The message names FadeIn, the first half of a flash. The flash stops there, so its callback
    // is not run.
    flash->Flash([&] { ++done; });
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "FlashScreen.FadeIn: 'FlashScreen' has no canvas group"));

    flash->_canvas = group;
    flash->FadeOut([&] { ++done; });
    // Takes the image away while the fade-out is running.
    platform::Object::Destroy(&image->GetGameObject());
    // Half a second, longer than the 0.3 s fade, so a fade that had carried on would have called
    // back by now.
    Step(30);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "FlashScreen.FadeOut: 'FlashScreen' has no flash image"));
    EXPECT_EQ(done, 0);
}

TEST_F(VisualsFlashScreenTest, AnImageAboveTheFlashScreenIsReportedInsteadOfHidden) {
    platform::Image& holder = platform::GameObject::Create("Holder").AddComponent<platform::Image>();
    // A child of the image's object: switching that object off to hide the image would make the
    // flash screen inactive as well.
    FlashScreen& own = holder.GetGameObject().AddChild("Own").AddComponent<FlashScreen>();
    own._flashTexture = &holder;
    own._canvas = group;
    Step();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "the flash image is on this object or above it"));
    EXPECT_TRUE(own.IsActiveAndEnabled()) << "the flash screen did not switch itself off";
}

}  // namespace
}  // namespace gamesframework
