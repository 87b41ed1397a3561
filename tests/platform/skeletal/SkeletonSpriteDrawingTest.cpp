/*
 * Draws the flag skeleton in a scene through a camera and compares single screen pixels with the
 * expected colours. The animator keeps one child object for each slot, so some tests look at its
 * children as well as at the picture. Changes to the animator's fields are made first and checked
 * after a Step(), which runs the frames that carry them to the children and the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/skeletal/SkeletonAnimator.h"
#include "rendering/RenderingTestSupport.h"
#include "skeletal/SkeletonTestSupport.h"

namespace platform::testing {
namespace {

// The flag skeleton drawn as sprites at the world origin: the red back square over world x 6..14,
// y -4..4, the green front square over x 8..12, y 0..4.
class SkeletonSpriteDrawingTest : public RenderingSceneTest {
protected:
    // Each call reads a new skeleton, so two flags share no skeleton data, and assigning another
    // FlagSkeleton() counts as a change although its content is equal.
    SkeletonAnimator& MakeFlag(const std::string& name = "flag") {
        SkeletonAnimator& animator = GameObject::Create(name).AddComponent<SkeletonAnimator>();
        animator.skeleton = FlagSkeleton();
        return animator;
    }
};

TEST_F(SkeletonSpriteDrawingTest, SlotsAreChildSpritesDrawnInSlotOrder) {
    MakeCamera();
    SkeletonAnimator& flag = MakeFlag();
    Step();
    Transform& object = flag.GetTransform();
    ASSERT_EQ(object.ChildCount(), 2u);
    EXPECT_EQ(object.GetChild(0).GetGameObject().Name(), "back");
    EXPECT_EQ(object.GetChild(1).GetGameObject().Name(), "front");
    EXPECT_TRUE(SameColor(ScreenAt(10, -2), kRed));
    EXPECT_TRUE(SameColor(ScreenAt(10, 2), kGreen)) << "the later slot is drawn over the earlier one";
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), kBlack));

    // Half alpha over the black background leaves 1 x 0.5 = 0.5 of the red.
    flag.color = Color(1.0f, 1.0f, 1.0f, 0.5f);
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(10, -2), Color(0.5f, 0.0f, 0.0f, 1.0f))) << "the animator's colour tints every slot";
}

TEST_F(SkeletonSpriteDrawingTest, ItsSlotObjectsFollowTheSkeletonFieldAndGoWithTheAnimator) {
    MakeCamera();
    SkeletonAnimator& flag = MakeFlag();
    Step();
    Transform& first = flag.GetTransform().GetChild(0);
    // The animation is requested before any frame has run with the new skeleton, so the request
    // must already work on the new one. "nod" moves the tip alone, which leaves the red square
    // where it was.
    flag.skeleton = FlagSkeleton();
    flag.SetAnimation(0, "nod", true);
    Step();
    ASSERT_EQ(flag.GetTransform().ChildCount(), 2u) << "the slots of the new skeleton only";
    // Compares addresses without reading through the old reference, as its object may be gone by
    // now.
    EXPECT_NE(&flag.GetTransform().GetChild(0), &first);
    EXPECT_TRUE(SameColor(ScreenAt(10, -2), kRed));

    flag.skeleton = nullptr;
    Step();
    EXPECT_EQ(flag.GetTransform().ChildCount(), 0u);
    EXPECT_TRUE(SameColor(ScreenAt(10, -2), kBlack));

    flag.skeleton = FlagSkeleton();
    Step();
    // Taken before the animator is destroyed, because flag must not be used once that frame has
    // ended, while its object lives on.
    GameObject& object = flag.GetGameObject();
    Object::Destroy(&flag);
    Step();  // the end of this frame destroys the animator and, with it, its slots
    EXPECT_EQ(object.GetTransform().ChildCount(), 0u);
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(10, -2), kBlack));
}

TEST_F(SkeletonSpriteDrawingTest, TheSkeletonSortsWithTheScenesSpritesByItsSortingOrder) {
    MakeCamera();
    const struct {
        int spriteOrder;
        Color seen;
    } cases[] = {{1, kBlue}, {-1, kRed}};
    // The sprite lies over the red back square at (10, -2). The flag keeps its default sorting
    // order, so the orders 1 and -1 put the sprite in front of it and behind it; the green front
    // stays visible at (10, 2) in both cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "a blue sprite of sorting order " << c.spriteOrder);
        SpriteRenderer& sprite = MakeSprite("blue", 4, kBlue, {10, -2, 0});
        sprite.sortingOrder = c.spriteOrder;
        SkeletonAnimator& flag = MakeFlag();
        Step();
        EXPECT_TRUE(SameColor(ScreenAt(10, -2), c.seen));
        EXPECT_TRUE(SameColor(ScreenAt(10, 2), kGreen));
        // Both objects go at once, so that the next case starts without the sprite and flag of
        // this one.
        Object::DestroyImmediate(&sprite.GetGameObject());
        Object::DestroyImmediate(&flag.GetGameObject());
    }
}

TEST_F(SkeletonSpriteDrawingTest, ASkeletonTurnedToFaceAPerspectiveCameraShowsItsSlotsInOrder) {
    Camera& camera = MakeCamera();
    camera.orthographic = false;
    camera.GetTransform().SetPosition({30.0f, 5.0f, 10.0f});
    camera.GetTransform().SetEulerAngles({10.0f, -70.0f, 0.0f});
    SkeletonAnimator& flag = MakeFlag();
    // Its forward along the camera's forward, its up the camera's up.
    flag.GetTransform().SetRotation(camera.GetTransform().Rotation());
    Step();
    // Takes a point of the skeleton's own space through the world to the screen and rounds down to
    // the pixel holding it. The points can so be given in the flag's units, whatever the camera's
    // angle and perspective.
    const auto pixelAt = [&](glm::vec3 local) {
        const glm::vec3 screen = camera.WorldToScreenPoint(flag.GetTransform().TransformPoint(local));
        return Screen().GetPixel(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
    };
    EXPECT_TRUE(SameColor(pixelAt({10, -3, 0}), kRed));
    EXPECT_TRUE(SameColor(pixelAt({10, 2, 0}), kGreen));
    EXPECT_TRUE(SameColor(pixelAt({0, 0, 0}), kBlack));
}

TEST_F(SkeletonSpriteDrawingTest, AnAnimationThatFadesOutEndsInvisibleAndTheCompletionArrivesInTheFrame) {
    MakeCamera();
    SkeletonAnimator& flag = MakeFlag();
    std::vector<std::string> completed;
    flag.OnComplete().AddListener([&](const SkeletonTrack& track) { completed.push_back(track.AnimationName()); });
    flag.SetAnimation(0, "swing", false);
    // At 60 frames a second this is half of the one-second animation, so nothing may have
    // completed; the next 31 frames take it to 61, just past the end.
    Step(30);
    EXPECT_TRUE(completed.empty());
    Step(31);
    EXPECT_EQ(completed, std::vector<std::string>{"swing"});
    // At the end the back is faded out and the front shows nothing.
    for (int y = -23; y < 24; ++y) {
        for (int x = -31; x < 32; ++x)
            ASSERT_TRUE(SameColor(ScreenAt(static_cast<float>(x), static_cast<float>(y)), kBlack)) << x << ", " << y;
    }
}

}  // namespace
}  // namespace platform::testing
