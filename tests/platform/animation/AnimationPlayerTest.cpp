/*
 * Checks how an Animation component advances named clip states as the engine steps. The fixture's
 * clips move x at one unit per second, so X() tells which clip time was sampled last. Play only
 * selects and rewinds a state; the time moves and the pose is written when Frames() steps the
 * engine. The tests follow a state through playing, looping, stopping and replacement, comparing
 * its time with the pose it left behind.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>

#include "platform/animation/Animation.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

class AnimationPlayerTest : public EngineTest {
protected:
    // A quarter is exact in binary, so sums of steps can be compared with ==.
    static constexpr float kStep = 0.25f;

    AnimationPlayerTest() : door(GameObject::Create("door")), animation(door.AddComponent<Animation>()) {
        // Off, so that `door` moves only when a test calls Play.
        animation.playAutomatically = false;
        animation.AddClip(Slide("open", 1.0f, false), "open");
        animation.AddClip(Slide("swing", 1.0f, true), "swing");
    }

    // Moves the object's x from 0 to its length over the clip.
    static std::shared_ptr<AnimationClip> Slide(std::string name, float length, bool loop) {
        auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop);
        // The end value equals the length, which makes x equal to the time within the clip.
        clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0.0f, 0.0f, length, length));
        return clip;
    }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine().Step(kStep);
    }
    float X() const { return door.GetTransform().LocalPosition().x; }

    GameObject& door;
    Animation& animation;
};

TEST_F(AnimationPlayerTest, AStateThatDoesNotLoopSamplesItsLastFrameAndStops) {
    AnimationState& open = animation["open"];
    EXPECT_EQ(open.Length(), 1.0f);
    EXPECT_FALSE(open.Loop());
    ASSERT_TRUE(animation.Play("open"));
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_TRUE(animation.IsPlaying("open"));
    EXPECT_FALSE(animation.IsPlaying("swing"));

    Frames();
    EXPECT_EQ(open.Time(), 0.25f);
    EXPECT_EQ(open.NormalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(X(), 0.25f);

    // At speed 2 a frame adds 0.5: the time goes from 0.25 to 0.75, then to 1.25, past the end,
    // where x is sampled at 1.
    open.SetSpeed(2.0f);
    Frames();
    EXPECT_EQ(open.NormalizedTime(), 0.75f);
    EXPECT_TRUE(animation.IsPlaying());
    Frames();
    EXPECT_EQ(X(), 1.0f) << "the last frame, although the time passed it";
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(open.Time(), 0.0f) << "stopped and rewound";

    // No clip here reaches 9, so any further write would show.
    door.GetTransform().SetLocalPosition({9.0f, 0.0f, 0.0f});
    Frames();
    EXPECT_EQ(X(), 9.0f) << "a stopped state no longer writes";
}

TEST_F(AnimationPlayerTest, ALoopingStateWrapsAndCountsLoops) {
    AnimationState& swing = animation.GetState("swing");
    animation.Play("swing");
    // Five steps make 1.25: the normalized time keeps the whole loop, while the pose uses only the
    // remaining 0.25.
    Frames(5);
    EXPECT_EQ(swing.NormalizedTime(), 1.25f);
    EXPECT_FLOAT_EQ(X(), 0.25f);
    EXPECT_TRUE(animation.IsPlaying("swing"));

    // Setting the time discards the loop already counted; the next frame goes from 0.5 to 0.75.
    swing.SetNormalizedTime(0.5f);
    Frames();
    EXPECT_FLOAT_EQ(X(), 0.75f);
    swing.SetSpeed(0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(X(), 0.75f) << "speed 0 holds";
}

TEST_F(AnimationPlayerTest, PlayRestartsTheStateAndStopsTheOthersAndStopRewindsWithoutSampling) {
    animation.Play("swing");
    Frames(2);
    ASSERT_TRUE(animation.Play("open"));
    EXPECT_FALSE(animation.IsPlaying("swing"));
    EXPECT_EQ(animation["swing"].Time(), 0.0f);
    Frames();
    // "open" starts from 0, not from the 0.5 that "swing" had reached.
    EXPECT_FLOAT_EQ(X(), 0.25f);
    animation.Play("open");
    EXPECT_EQ(animation["open"].Time(), 0.0f) << "played again from the start";

    Frames(2);
    // Rewinds the time without writing it, so x keeps the 0.5 from the two frames before.
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation["open"].Time(), 0.0f);
    EXPECT_FLOAT_EQ(X(), 0.5f) << "the pose stays where it was";

    animation.Play("swing");
    // Stopped before a frame could run, "swing" never touches x.
    animation.Stop("swing");
    Frames();
    EXPECT_FLOAT_EQ(X(), 0.5f);
}

TEST_F(AnimationPlayerTest, TheDefaultClipPlaysAutomaticallyAtStart) {
    GameObject& lid = GameObject::Create("lid");
    Animation& player = lid.AddComponent<Animation>();
    // Can be set after the component is added, because the automatic start waits for the next
    // frame.
    player.clip = Slide("pop", 1.0f, false);
    Frames();
    EXPECT_TRUE(player.IsPlaying("pop"));
    EXPECT_EQ(player["pop"].Time(), 0.25f) << "started before the frame's animation step";
    EXPECT_EQ(player.GetClip("pop"), player.clip);
    EXPECT_EQ(player.GetClipCount(), 1);

    player.SetEnabled(false);
    Frames();
    EXPECT_EQ(player["pop"].Time(), 0.25f) << "a disabled player holds still";
    player.SetEnabled(true);
    EXPECT_TRUE(player.Play());
    EXPECT_EQ(player.GetClipCount(), 1) << "Play() reuses the default clip's state";
}

TEST_F(AnimationPlayerTest, UnknownNamesAndBadValuesAreRefused) {
    EXPECT_FALSE(animation.Play("fly"));
    EXPECT_FALSE(animation.Play()) << "no default clip";
    animation.Stop("fly");
    EXPECT_FALSE(animation.IsPlaying("fly"));
    animation.AddClip(nullptr, "empty");
    animation.AddClip(Slide("x", 1.0f, false), "");
    EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Play('fly'): there is no clip of that name"));
    // The refused clips left nothing behind, only the fixture's two.
    EXPECT_EQ(animation.GetClipCount(), 2);
    EXPECT_EQ(animation.GetClip("fly"), nullptr);
    // GetState returns a reference and cannot answer with null as GetClip does, so an unknown name
    // throws.
    EXPECT_THROW(animation.GetState("fly"), std::out_of_range);

    AnimationState& open = animation["open"];
    open.SetSpeed(std::numeric_limits<float>::infinity());
    open.SetTime(-1.0f);
    open.SetNormalizedTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(open.Speed(), 1.0f);
    EXPECT_EQ(open.Time(), 0.0f);
    // One more warning for each of the three refused setters, which leave speed and time as they
    // were.
    EXPECT_EQ(log.Count(LogLevel::Warning), 9u);
}

TEST_F(AnimationPlayerTest, AddingUnderATakenNameReplacesTheClipAndStopsIt) {
    AnimationState& open = animation["open"];
    animation.Play("open");
    Frames();
    // The replacement brings its own length and looping to the existing state, so references held
    // by callers stay valid but playback ends.
    animation.AddClip(Slide("open", 2.0f, true), "open");
    EXPECT_EQ(&animation["open"], &open) << "the state lives on";
    EXPECT_FALSE(open.IsPlaying());
    EXPECT_EQ(open.Length(), 2.0f);
    EXPECT_TRUE(open.Loop());
}

}  // namespace
}  // namespace platform::testing
