/*
 * Checks skeleton playback with no scene or renderer: a test puts a skeleton in a RecordingPlayer,
 * starts animations on numbered tracks, advances by a chosen number of seconds and then reads the
 * pose, the track or the text its handlers gathered. The small lookups turn bone and slot names
 * into indices, so that expectations can name what they look at. Heard() empties the record as it
 * returns it, so a later call reports what came after the one before. Many frame lengths are
 * binary fractions, which add up exactly to the key and event times.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/util/EngineLog.h"
#include "skeletal/SkeletonTestSupport.h"

namespace platform::testing {
namespace {

// A name that is not found fails the test through ADD_FAILURE but still returns 0, so the caller
// goes on with the first bone or slot, and further mismatches may follow from that one failure.
int Index(const SkeletonPose& pose, bool slot, const std::string& name) {
    if (slot) {
        const auto& slots = pose.Skeleton().Slots();
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].name == name) return static_cast<int>(i);
        }
    } else {
        const auto& bones = pose.Skeleton().Bones();
        for (size_t i = 0; i < bones.size(); ++i) {
            if (bones[i].name == name) return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no " << name;
    return 0;
}
// The cast lets BoneLocal be called on the pose behind Pose(); the result is const again, so
// callers read the bone and do not move it. The player must have a pose.
const SkeletonTransform& Local(RecordingPlayer& player, const std::string& bone) {
    SkeletonPose& pose = const_cast<SkeletonPose&>(*player.Pose());
    return pose.BoneLocal(Index(pose, false, bone));
}
// A slot that shows nothing has a null attachment, reported as "none" so that it can stand in a
// table of expected names.
std::string AttachmentOf(const RecordingPlayer& player, const std::string& slot) {
    const SkeletonAttachment* attachment = player.Pose()->SlotAttachment(Index(*player.Pose(), true, slot));
    return attachment ? attachment->name : "none";
}
// The picture tells skins apart where the attachment's name cannot: "red" in the slot "back" is
// the red picture in the default skin and the blue one in "night".
std::string PictureOf(const RecordingPlayer& player, const std::string& slot) {
    const SkeletonAttachment* attachment = player.Pose()->SlotAttachment(Index(*player.Pose(), true, slot));
    return attachment ? attachment->sprite->Texture()->Name() : "none";
}

TEST(SkeletonPlaybackTest, SamplesEachCurveKindBetweenKeys) {
    // The values follow from the keys: at 0.625 s the pole has turned 0.625 x 90 = 56.25 degrees
    // and the back's alpha is 1 - 0.625 = 0.375. The row at 0.5 s lies exactly on a key and
    // expects that key's value already.
    const struct {
        float time;
        float poleAngle;    // linear from 0 to 90
        float tipHeight;    // stepped: 2 until 0.5, then 4
        float backAlpha;    // linear from 1 to 0
        const char* front;  // attachment keys hold until the next one
    } cases[] = {
        {0.25f, 22.5f, 2.0f, 0.75f, "green"},
        {0.5f, 45.0f, 4.0f, 0.5f, "blue"},
        {0.625f, 56.25f, 4.0f, 0.375f, "blue"},
        {0.875f, 78.75f, 4.0f, 0.125f, "none"},
    };
    // A new player for each row, so its time is reached in a single step from zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.time << " s");
        RecordingPlayer player(FlagSkeleton());
        ASSERT_TRUE(player.SetAnimation(0, "swing", false));
        player.Advance(c.time);
        EXPECT_NEAR(Local(player, "pole").angle, c.poleAngle, 1e-4f);
        EXPECT_FLOAT_EQ(Local(player, "tip").position.y, c.tipHeight);
        EXPECT_NEAR(player.Pose()->SlotTint(0).a, c.backAlpha, 1e-6f);
        EXPECT_EQ(AttachmentOf(player, "front"), c.front);
    }
}

TEST(SkeletonPlaybackTest, ChildBonesFollowTheirParentsTurn) {
    RecordingPlayer player(FlagSkeleton());
    player.SetAnimation(0, "swing", false);
    player.Advance(0.5f);
    // The pole at (10, 0) turned 45 degrees carries the tip's (0, 4) up and to the left.
    const SkeletonTransform& tip = player.Pose()->BoneWorld(2);
    // Turning (0, 4) by 45 degrees gives (-4 sin 45, 4 cos 45), about (-2.83, 2.83), so the tip
    // stands near (7.17, 2.83). The length is 4 and not 2 because the stepped key at 0.5 s already
    // counts. The tip has no angle of its own here, so its world angle is the pole's.
    EXPECT_NEAR(tip.position.x, 10.0f - 4.0f * std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(tip.position.y, 4.0f * std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(tip.angle, 45.0f, 1e-4f);
}

TEST(SkeletonPlaybackTest, EventsFireOnceWhenAFrameStepsOverThem) {
    // An event lying exactly on the end of a frame waits for the next frame: the wrapping case
    // stops 0.5 s into its second loop, and half speed stops at 0.5 s, both without the "mark" due
    // there. A frame longer than the loop reports each event and the completion once, not once for
    // each loop passed. The first "beat" takes its text "drum" from the event's definition, the
    // second brings its own, "cymbal".
    const struct {
        const char* what;
        bool loop;
        float timeScale;
        std::vector<float> frames;
        const char* heard;
    } cases[] = {
        {"frames of an eighth of a second", false, 1.0f, std::vector<float>(9, 0.125f),
         "beat(7,drum)@0 mark(2,)@0 beat(7,cymbal)@0 complete:swing "},
        {"one frame over all three", false, 1.0f, {0.8f}, "beat(7,drum)@0 mark(2,)@0 beat(7,cymbal)@0 "},
        {"a loop wrapping", true, 1.0f, {0.5f, 0.5f, 0.5f}, "beat(7,drum)@0 mark(2,)@0 beat(7,cymbal)@0 complete:swing beat(7,drum)@0 "},
        {"one frame over two and a half loops", true, 1.0f, {2.5f}, "beat(7,drum)@0 mark(2,)@0 beat(7,cymbal)@0 complete:swing "},
        {"half speed", false, 0.5f, {0.5f, 0.5f}, "beat(7,drum)@0 "},
        {"stopped", true, 0.0f, {0.5f, 0.5f}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPlayer player(FlagSkeleton());
        player.SetTimeScale(c.timeScale);
        player.SetAnimation(0, "swing", c.loop);
        for (float frame : c.frames) player.Advance(frame);
        EXPECT_EQ(player.Heard(), c.heard);
    }
}

// The third frame takes the time from 0.4 s past the 0.5 s duration. The completion is heard there
// and not again, the time is held at 0.5 s, and the finished track stays in place, still posing
// the tip.
TEST(SkeletonPlaybackTest, ATrackThatDoesNotLoopCompletesOnceAndHoldsItsLastFrame) {
    RecordingPlayer player(FlagSkeleton());
    player.SetAnimation(1, "nod", false);
    std::vector<std::string> perFrame;
    for (int frame = 0; frame < 5; ++frame) {
        player.Advance(0.2f);
        perFrame.push_back(player.Heard());
    }
    EXPECT_EQ(perFrame, (std::vector<std::string>{"", "", "complete:nod ", "", ""}));
    ASSERT_NE(player.GetTrack(1), nullptr);
    EXPECT_TRUE(player.GetTrack(1)->IsComplete());
    EXPECT_FLOAT_EQ(player.GetTrack(1)->AnimationTime(), 0.5f);
    EXPECT_FLOAT_EQ(Local(player, "tip").angle, 10.0f);
}

TEST(SkeletonPlaybackTest, ASkinChangeMidAnimationKeepsTheAnimationRunning) {
    RecordingPlayer player(FlagSkeleton());
    player.SetAnimation(0, "swing", true);
    player.Advance(0.25f);
    EXPECT_EQ(PictureOf(player, "back"), "red");

    // The pose is read before any further Advance, so the change of skin itself has to put the new
    // attachments into the slots.
    EXPECT_TRUE(player.SetSkin("night"));
    EXPECT_EQ(player.SkinName(), "night");
    EXPECT_FLOAT_EQ(player.GetTrack(0)->AnimationTime(), 0.25f);
    EXPECT_EQ(PictureOf(player, "back"), "blue") << "the new skin's attachment of the same name";
    EXPECT_EQ(PictureOf(player, "front"), "green") << "what the skin lacks comes from the default skin";

    // At 0.5 s the animation's key names "blue" for the front, which "night" does not define, so
    // the name must still resolve through the default skin after the change.
    player.Advance(0.25f);
    EXPECT_FLOAT_EQ(player.GetTrack(0)->AnimationTime(), 0.5f);
    EXPECT_EQ(PictureOf(player, "back"), "blue");
    EXPECT_EQ(PictureOf(player, "front"), "blue") << "the animation's attachment switch goes on";
    EXPECT_NEAR(Local(player, "pole").angle, 45.0f, 1e-4f);
}

TEST(SkeletonPlaybackTest, HigherTracksOverrideWhatTheyKeyAndAClearedTrackLetsGo) {
    RecordingPlayer player(FlagSkeleton());
    player.SetAnimation(0, "swing", true);
    player.SetAnimation(1, "nod", true);
    player.Advance(0.25f);
    EXPECT_FLOAT_EQ(Local(player, "tip").angle, 10.0f);
    EXPECT_NEAR(Local(player, "pole").angle, 22.5f, 1e-4f);

    // The track is gone at once, but the pose is checked after the next Advance. Track 0's "swing"
    // has no key for the tip's angle, so nothing would bring it from 10 back to 0 unless each
    // frame started such values from the setup pose.
    player.ClearTrack(1);
    EXPECT_EQ(player.GetTrack(1), nullptr);
    player.Advance(0.25f);
    EXPECT_FLOAT_EQ(Local(player, "tip").angle, 0.0f) << "back to the setup pose";
}

TEST(SkeletonPlaybackTest, AHandlerMayStartTheNextAnimationWhichShowsFromTheNextFrame) {
    RecordingPlayer player(FlagSkeleton());
    // Runs inside Advance and replaces the very track that is reporting. The recorder's own
    // listener was added earlier, in the constructor, and also hears this completion.
    player.OnComplete().AddListener([&](const SkeletonTrack& track) {
        if (track.AnimationName() == "nod") player.SetAnimation(track.TrackIndex(), "swing", true);
    });
    player.SetAnimation(1, "nod", false);
    player.Advance(0.5f);
    EXPECT_EQ(player.Heard(), "complete:nod ");
    EXPECT_FLOAT_EQ(Local(player, "tip").angle, 10.0f) << "this frame shows the end of the nod";
    ASSERT_NE(player.GetTrack(1), nullptr);
    EXPECT_EQ(player.GetTrack(1)->AnimationName(), "swing");
    // 0.375 s passes the first "beat" at 0.25 s but not the "mark" at 0.5 s, which shows that
    // "swing" began at zero; the "@1" shows that it took over the same track.
    player.Advance(0.375f);
    EXPECT_EQ(player.Heard(), "beat(7,drum)@1 ");
    EXPECT_FLOAT_EQ(Local(player, "tip").angle, 0.0f);
}

TEST(SkeletonPlaybackTest, RefusesBadRequestsWithAWarningAndKeepsItsState) {
    LogCapture log;
    // The state before the requests differs from what they ask for, so that a request which took
    // effect despite its warning would show in the checks below.
    RecordingPlayer player(FlagSkeleton());
    player.SetAnimation(0, "swing", true);
    player.SetTimeScale(2.0f);
    const struct {
        const char* what;
        std::function<bool()> request;
        const char* warning;
    } cases[] = {
        {"a negative track", [&] { return player.SetAnimation(-1, "nod", false); }, "tracks are numbered 0 to 15"},
        {"a track past the last", [&] { return player.SetAnimation(SkeletonPlayer::kMaxTracks, "nod", false); },
         "tracks are numbered 0 to 15"},
        {"an unknown animation", [&] { return player.SetAnimation(0, "dance", false); }, "the skeleton 'Flag' has no such animation"},
        {"an unknown skin", [&] { return player.SetSkin("noon"); }, "the skeleton 'Flag' has no skin 'noon'"},
        {"a negative time scale",
         [&] {
             player.SetTimeScale(-1.0f);
             return false;
         },
         "SetTimeScale: the scale must be a finite number"},
        {"a time scale that is not a number",
         [&] {
             player.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
             return false;
         },
         "SetTimeScale: the scale must be a finite number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_FALSE(c.request());
        EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1u);
        // Counting the player's name as well shows that a refusal logs one warning from this
        // player, not a second with other words.
        EXPECT_EQ(log.Count(LogLevel::Warning, "the test player: "), 1u);
        EXPECT_EQ(player.GetTrack(0)->AnimationName(), "swing");
        EXPECT_EQ(player.SkinName(), "default");
        EXPECT_FLOAT_EQ(player.TimeScale(), 2.0f);
    }

    // With no skeleton there is nothing to pose: a request is refused with a warning, and
    // advancing must do no harm and leave the pose null.
    RecordingPlayer empty(nullptr);
    log.Clear();
    EXPECT_FALSE(empty.SetAnimation(0, "swing", false));
    EXPECT_EQ(log.Count(LogLevel::Warning, "there is no skeleton"), 1u);
    empty.Advance(0.1f);
    EXPECT_EQ(empty.Pose(), nullptr);
}

}  // namespace
}  // namespace platform::testing
