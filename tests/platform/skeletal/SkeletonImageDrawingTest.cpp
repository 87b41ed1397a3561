#include <gtest/gtest.h>

#include <memory>

#include "platform/skeletal/SkeletonImage.h"
#include "platform/software/SoftwareRenderBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "rendering/RenderingTestSupport.h"
#include "skeletal/SkeletonTestSupport.h"
#include "ui/UiTestSupport.h"

namespace platform::testing {
namespace {

// The flag skeleton as a UI graphic on an overlay canvas of the software backend's 64 x 48 screen,
// one canvas unit to a pixel, placed at the screen position (20, 20): the red back square covers
// pixels x 26..33, y 16..23, the green front square x 28..31, y 20..23.
class SkeletonImageDrawingTest : public UiTest {
protected:
    SkeletonImageDrawingTest() {
        SetScreen(64, 48);
        engine().Rendering().SetBackend(std::make_unique<software::SoftwareRenderBackend>(2));
        Canvas& canvas = MakeCanvas();
        canvas.UpdateCanvas();
        GameObject& object = canvas.GetGameObject().AddChild("bubble");
        flag = &object.AddComponent<SkeletonImage>();
        flag->skeleton = FlagSkeleton();
        flag->GetRectTransform().SetPosition({20.0f, 20.0f, 0.0f});
    }
    Color Pixel(int x, int y) { return engine().Rendering().Screen()->GetPixel(x, y); }

    SkeletonImage* flag = nullptr;
};

const Color kBlackScreen{0.0f, 0.0f, 0.0f, 1.0f};

TEST_F(SkeletonImageDrawingTest, DrawsItsSlotsInOrderAtItsScreenPosition) {
    Step();
    EXPECT_TRUE(SameColor(Pixel(27, 17), kRedPicture));
    EXPECT_TRUE(SameColor(Pixel(33, 17), kRedPicture));
    EXPECT_TRUE(SameColor(Pixel(29, 21), kGreenPicture)) << "the front slot over the back one";
    EXPECT_TRUE(SameColor(Pixel(31, 23), kGreenPicture));
    EXPECT_TRUE(SameColor(Pixel(25, 17), kBlackScreen));
    EXPECT_TRUE(SameColor(Pixel(29, 25), kBlackScreen));
    EXPECT_TRUE(SameColor(Pixel(20, 20), kBlackScreen)) << "its own rectangle draws nothing";

    flag->GetRectTransform().SetPosition({40.0f, 10.0f, 0.0f});
    Step();
    EXPECT_TRUE(SameColor(Pixel(47, 7), kRedPicture)) << "moved with its object";
    EXPECT_TRUE(SameColor(Pixel(27, 17), kBlackScreen));
}

TEST_F(SkeletonImageDrawingTest, ASkinChangeShowsAtOnceAndTheFadeEndsInvisibleOnTrackOne) {
    flag->SetAnimation(1, "swing", false);
    Step(15);
    ASSERT_TRUE(flag->SetSkin("night"));
    Step();
    const SkeletonTrack* track = flag->GetTrack(1);
    ASSERT_NE(track, nullptr);
    EXPECT_NEAR(track->AnimationTime(), 16.0f / 60.0f, 1e-4f) << "the animation ran on through the change";
    // A quarter turn of the pole is 24 degrees by now; the pixel near its foot stays inside the square.
    const Color back = Pixel(30, 19);
    EXPECT_GT(back.b, 0.5f) << "the night skin's blue back";
    EXPECT_LT(back.r, 0.1f);
    Step(50);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) ASSERT_TRUE(SameColor(Pixel(x, y), kBlackScreen)) << x << ", " << y;
    }
}

}  // namespace
}  // namespace platform::testing
