/*
 * Builds the loading cover and the long press ring from their widget recipes and checks what they
 * show frame by frame. The cover turns a progress value into a bar width and fades out in a
 * coroutine that switches its object off at the end. The ring appears at a screen point, scales
 * its inner circle by the progress and fades in and out. The expected alphas follow from the frame
 * time, so a changed frame time changes them.
 */
#include <gtest/gtest.h>

#include "VoxelWidgetTestSupport.h"
#include "games/voxel/ui/LoadingScreenController.h"
#include "games/voxel/ui/LongPressFeedBackController.h"
#include "games/voxel/ui/VoxelWidgetRecipes.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace games::voxel {
namespace {

using platform::testing::Near;

class LoadingScreenTest : public testing::WidgetTest {
protected:
    LoadingScreenTest() {
        SetScreen(1280, 720);
        LoadWidgets([this](platform::GameObject& canvas) {
            cover = &BuildLoadingScreen(canvas, {nullptr, testing::WhiteSprite()}, {640.0f, 36.0f});
        });
    }
    glm::vec2 Bar() const { return cover->_progressImage->GetGameObject().GetRectTransform()->SizeDelta(); }
    float Alpha() const { return cover->_canvasGroup->Alpha(); }

    LoadingScreenController* cover = nullptr;
};

TEST_F(LoadingScreenTest, TheBarGrowsWithTheProgressFromEmpty) {
    EXPECT_TRUE(Near(Bar(), {0.0f, 36.0f}));
    struct Case {
        float progress;
        float width;
    };
    // The width is 640 x progress, held at 640 for 1.5. The 0 after the 1 shows that the bar also
    // shrinks again.
    for (const Case& c : {Case{0.5f, 320.0f}, Case{1.0f, 640.0f}, Case{0.0f, 0.0f}, Case{1.5f, 640.0f}}) {
        cover->UpdateProgress(c.progress);
        EXPECT_TRUE(Near(Bar(), {c.width, 36.0f})) << c.progress;
    }
}

TEST_F(LoadingScreenTest, TheFadeReachesZeroAfterItsTimeAndSwitchesTheCoverOff) {
    cover->StartCoroutine(cover->Fadeout(0.5f));
    // The alpha falls by 0.25 a frame, so the 0.5 s fade takes four frames. The first check runs
    // before a frame has passed and still sees full alpha.
    for (float alpha : {1.0f, 0.75f, 0.5f, 0.25f}) {
        EXPECT_FLOAT_EQ(Alpha(), alpha);
        EXPECT_TRUE(cover->GetGameObject().ActiveSelf());
        Frame();
    }
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(cover->GetGameObject().ActiveSelf());
}

// A 1000 x 800 screen: the canvas's centre is the screen's centre.
class LongPressRingTest : public testing::WidgetTest {
protected:
    LongPressRingTest() {
        // A power of two, so frame times add up exactly: three frames are 0.09375 s, and the
        // fourth passes the 0.1 s fade.
        dt = 1.0f / 32.0f;
        SetScreen(1000, 800);
        LoadWidgets([this](platform::GameObject& canvas) {
            ring = &BuildLongPressRing(canvas, {testing::WhiteSprite(), testing::WhiteSprite()});
        });
    }
    float OuterAlpha() const { return ring->_outerCircleImage->color.a; }
    bool On() const { return ring->GetGameObject().ActiveSelf(); }
    glm::vec2 ScreenPosition() const {
        return platform::RectTransformUtility::WorldToScreenPoint(nullptr, ring->GetTransform().Position());
    }

    LongPressFeedBackController* ring = nullptr;
};

TEST_F(LongPressRingTest, ShowFadesInAtTheFingerAndTheInnerCircleFollowsTheProgress) {
    ASSERT_FALSE(On());
    ring->Show({600.0f, 300.0f});
    EXPECT_TRUE(On());
    // The centre is (500, 400), so the finger at (600, 300) is 100 to the right of it and 100
    // below.
    EXPECT_TRUE(Near(ring->GetTransform().LocalPosition(), {100.0f, -100.0f, 0.0f}));
    EXPECT_TRUE(Near(ScreenPosition(), {600.0f, 300.0f}));
    EXPECT_TRUE(Near(ring->_innerCircleImage->GetTransform().LocalScale(), glm::vec3(0.0f)));
    // 0.5 × elapsed / 0.1 s, then 0.5 once 0.1 s has passed.
    for (float alpha : {0.0f, 0.15625f, 0.3125f, 0.46875f, 0.5f}) {
        EXPECT_FLOAT_EQ(OuterAlpha(), alpha);
        EXPECT_FLOAT_EQ(ring->_innerCircleImage->color.a, alpha);
        Frame();
    }
    EXPECT_FLOAT_EQ(OuterAlpha(), 0.5f);

    ring->UpdateProgress(0.4f);
    EXPECT_TRUE(Near(ring->_innerCircleImage->GetTransform().LocalScale(), glm::vec3(0.4f)));
    ring->Move({100.0f, 700.0f});
    EXPECT_TRUE(Near(ScreenPosition(), {100.0f, 700.0f}));
}

TEST_F(LongPressRingTest, HideDropsTheAlphaAtOnceAndSwitchesTheRingOffAfterTheRestOfTheFade) {
    ring->Show({500.0f, 400.0f});
    // Five frames are about 0.156 s, enough to finish the fade-in.
    Frame(5);
    ring->Hide();
    EXPECT_FLOAT_EQ(OuterAlpha(), 0.0f);
    // Elapsed starts at 0.5 × 0.1 s; the remaining 0.05 s take two frames of 1/32 s.
    Frame();
    // 0.05 + 0.03125 is still under 0.1 s; the next frame brings it to 0.1125.
    EXPECT_TRUE(On());
    Frame();
    EXPECT_FALSE(On());
    EXPECT_FLOAT_EQ(OuterAlpha(), 0.0f);

    ring->Hide();  // already off
    EXPECT_FALSE(On());
    // A fade started on the switched-off ring would leave this warning, so the count shows that
    // the second Hide started none.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "StartCoroutine"), 0u);
}

TEST_F(LongPressRingTest, ShowingAgainDuringTheFadeOutKeepsTheRingOn) {
    ring->Show({500.0f, 400.0f});
    Frame(5);
    ring->Hide();
    Frame();
    ring->Show({520.0f, 400.0f});
    // The old fade-out had one frame to go, so it would switch the ring off within these six if
    // Show let it run on.
    Frame(6);
    EXPECT_TRUE(On());
    EXPECT_FLOAT_EQ(OuterAlpha(), 0.5f);
}

}  // namespace
}  // namespace games::voxel
