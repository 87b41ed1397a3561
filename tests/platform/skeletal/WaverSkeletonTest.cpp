/*
 * Plays a skeleton from packed content in a running scene, from the catalog through the loader to
 * the animator. The fixture copies the catalog and bundle into the test's streaming folder, loads
 * them and hands the skeleton to an animator; the tests then step frames and read slots, tracks
 * and events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/ContentTest.h"
#include "platform/skeletal/SkeletonAnimator.h"
#include "platform/skeletal/SkeletonContent.h"

namespace platform::testing {
namespace {

// The waving example of the embedded content: its catalog and bundle, as the build packed them.
class WaverSkeletonTest : public ContentTest {
protected:
    WaverSkeletonTest() {
        const std::filesystem::path packed(MINIGAMES_STREAMING_DIR);
        // Creates the streaming folder along with "bundles", so both copies below have a place to
        // go; they must be there before the catalog is loaded.
        std::filesystem::create_directories(StreamingAssets() / "bundles");
        std::filesystem::copy_file(packed / "catalog.json", StreamingAssets() / "catalog.json");
        std::filesystem::copy_file(packed / "bundles" / "Skeletons.bundle", StreamingAssets() / "bundles" / "Skeletons.bundle");
        content.LoadCatalog(StreamingAssets() / "catalog.json");
        animator = &GameObject::Create("waver").AddComponent<SkeletonAnimator>();
        animator->skeleton = SkeletonContent::Load(content, "Skeletons/Waver");
    }
    // The head is the slot at index 2. The animator must already have a pose.
    std::string HeadAttachment() const {
        const SkeletonAttachment* attachment = animator->Pose()->SlotAttachment(2);
        return attachment ? attachment->name : "none";
    }

    SkeletonAnimator* animator = nullptr;
};

TEST_F(WaverSkeletonTest, WavesWithAGrinAndAnEventEachLoop) {
    ASSERT_NE(animator->skeleton, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    std::string heard;
    animator->OnEvent().AddListener([&](const SkeletonTrack& track, const SkeletonEvent& e) {
        heard += track.AnimationName() + ":" + e.name + "(" + std::to_string(e.intValue) + "," + e.text + ") ";
    });
    ASSERT_TRUE(animator->SetAnimation(0, "wave", true));
    // The frames reached are 33, 39 and 111, or 0.55, 0.65 and 1.85 s at 60 a second. The grin and
    // the event fall between the first two, and one more loop's event, not two, falls before the
    // third.
    Step(33);
    EXPECT_EQ(HeadAttachment(), "face");
    EXPECT_EQ(heard, "");
    Step(6);
    EXPECT_EQ(HeadAttachment(), "grin");
    EXPECT_EQ(heard, "wave:wave(1,hello) ");
    Step(72);
    EXPECT_EQ(heard, "wave:wave(1,hello) wave:wave(1,hello) ") << "once a loop";

    // No frame runs before the check, so the new skin must show in the pose at once.
    ASSERT_TRUE(animator->SetSkin("blue"));
    EXPECT_EQ(animator->Pose()->SlotAttachment(1)->sprite->Texture()->Name(), "Skeletons/Waver/BlueShirt");
}

TEST_F(WaverSkeletonTest, VanishesOnTrackOneWhileStillWaving) {
    animator->SetAnimation(0, "wave", true);
    animator->SetAnimation(1, "vanish", false);
    Step(30);
    // Checks the four slots by index. The higher track's fade must win while the looping wave
    // below goes on without completing.
    for (int slot = 0; slot < 4; ++slot) EXPECT_FLOAT_EQ(animator->Pose()->SlotTint(slot).a, 0.0f) << slot;
    EXPECT_TRUE(animator->GetTrack(1)->IsComplete());
    EXPECT_FALSE(animator->GetTrack(0)->IsComplete());
}

}  // namespace
}  // namespace platform::testing
