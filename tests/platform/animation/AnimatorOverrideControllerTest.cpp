/*
 * Checks that an override controller finds clips by the clip's name, giving the replacement if one
 * is set and the base's own clip otherwise. The base is shared and stays unchanged, and names it
 * does not play are refused with a warning. Nothing is animated here: the tests only call SetClip
 * and Clip and compare pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/animation/AnimatorOverrideController.h"
#include "platform/util/EngineLog.h"

namespace platform::testing {
namespace {

// The clips need no curves, since only their names and identities matter.
std::shared_ptr<AnimationClip> Clip(std::string name) { return std::make_shared<AnimationClip>(std::move(name), 1.0f); }

// A null motion makes a state without a clip, such as "Wave", which lookups by clip name have to
// pass over.
AnimatorState State(std::string name, std::shared_ptr<AnimationClip> motion = nullptr) {
    AnimatorState state;
    state.name = std::move(name);
    state.motion = std::move(motion);
    return state;
}

// A base whose two layers play "idle" (in both), "walk", and one state without a clip.
class AnimatorOverrideControllerTest : public ::testing::Test {
protected:
    AnimatorOverrideControllerTest() {
        base->layers.push_back({"Body", {State("Idle", idle), State("Walk", walk), State("Wave")}, "", {}});
        base->layers.push_back({"Face", {State("Blink", idle)}, "", {}});
    }

    std::shared_ptr<AnimationClip> idle = Clip("idle");
    std::shared_ptr<AnimationClip> walk = Clip("walk");
    std::shared_ptr<AnimationClip> run = Clip("run");
    std::shared_ptr<AnimatorController> base = std::make_shared<AnimatorController>("Base");
    // Must be declared after `base`. It is built while the base has no layers yet, so it has to
    // read them at lookup time.
    AnimatorOverrideController overrides{"Hero", base};
    LogCapture log;
};

TEST_F(AnimatorOverrideControllerTest, PlaysTheOverrideInPlaceOfTheBaseClipOfThatName) {
    EXPECT_EQ(overrides.Clip("walk"), walk) << "without an override the base's own clip plays";
    overrides.SetClip("walk", run);
    EXPECT_EQ(overrides.Clip("walk"), run);
    EXPECT_EQ(overrides.Clip("idle"), idle) << "other clips are untouched";
    EXPECT_EQ(base->layers[0].states[1].motion, walk) << "the base stays unchanged";

    // "idle" is played in both layers, and one override by name covers them.
    overrides.SetClip("idle", run);
    EXPECT_EQ(overrides.Clip("idle"), run);
    overrides.SetClip("walk", nullptr);
    EXPECT_EQ(overrides.Clip("walk"), walk) << "a null clip restores the base's own";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimatorOverrideControllerTest, RefusesANameThatTheBaseDoesNotPlay) {
    overrides.SetClip("jump", run);
    // The refused clip was not stored.
    EXPECT_EQ(overrides.Clip("jump"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "its base plays no clip named 'jump'"));
    EXPECT_EQ(overrides.Clip("Walk"), nullptr) << "clips are named by the clip, not by the state";

    // With no base there is no name to override, so SetClip is refused here as well.
    AnimatorOverrideController withoutBase("Empty", nullptr);
    withoutBase.SetClip("walk", run);
    EXPECT_EQ(withoutBase.Clip("walk"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace platform::testing
