/*
 * Checks that sampling a clip writes its curves into a tree of objects. The fixture builds hero,
 * Arm and Hand, one below the other, and curves reach the children through paths such as
 * "Arm/Hand", relative to the object given to Sample. Sample takes the time as it is, and WrapTime
 * is tested apart as the step that folds or clamps a time into the clip's length. The `log` used
 * here comes from the base fixture and shows which targets were refused.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/animation/AnimationClip.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

class AnimationClipTest : public EngineTest {
protected:
    AnimationClipTest() : hero(GameObject::Create("hero")), arm(hero.AddChild("Arm")), hand(arm.AddChild("Hand")) {}

    // Initialised in this order, since each child is added to the object declared before it.
    GameObject& hero;
    GameObject& arm;
    GameObject& hand;
};

TEST_F(AnimationClipTest, SampleWritesBoundPropertiesAlongChildPaths) {
    CanvasGroup& group = hero.AddComponent<CanvasGroup>();
    // Values other than the defaults, so that a write to an unbound axis would show.
    hero.GetTransform().SetLocalPosition({0.0f, 5.0f, 6.0f});
    hand.GetTransform().SetLocalScale({3.0f, 1.0f, 4.0f});
    AnimationClip clip("wave", 1.0f);
    clip.SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 4.0f));
    clip.SetCurve("", AnimatedProperty::CanvasGroupAlpha, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    clip.SetCurve("Arm", AnimatedProperty::LocalEulerAnglesZ, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 90.0f));
    clip.SetCurve("Arm/Hand", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 9.0f));
    // Halfway this gives 1 + 2 * 0.5 = 2; the curve it replaces would have given 5.
    clip.SetCurve("Arm/Hand", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f));  // replaces

    clip.Sample(hero, 0.5f);
    EXPECT_EQ(hero.GetTransform().LocalPosition(), glm::vec3(2.0f, 5.0f, 6.0f)) << "unbound axes keep their values";
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_NEAR(arm.GetTransform().LocalEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(hand.GetTransform().LocalScale(), glm::vec3(3.0f, 2.0f, 4.0f));
    EXPECT_EQ(arm.GetTransform().LocalScale(), glm::vec3(1.0f)) << "an object only gets its own curves";

    clip.Sample(hero, 7.0f);
    EXPECT_EQ(hero.GetTransform().LocalPosition().x, 4.0f) << "curves hold their ends";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimationClipTest, MissingTargetsAreSkippedWithOneWarningEach) {
    AnimationClip clip("wave", 1.0f);
    clip.SetCurve("Arm/Nope", AnimatedProperty::LocalPositionX, AnimationCurve::Constant(0.0f, 1.0f, 7.0f));
    // The trailing slash does not fall back to "Arm", whose x is still 0 at the end.
    clip.SetCurve("Arm/", AnimatedProperty::LocalPositionX, AnimationCurve::Constant(0.0f, 1.0f, 7.0f));
    clip.SetCurve("Arm", AnimatedProperty::CanvasGroupAlpha, AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    clip.SetCurve("Arm", AnimatedProperty::LocalPositionY, AnimationCurve::Constant(0.0f, 1.0f, 2.0f));
    // Three samples of three unusable curves give three warnings, not nine: a missing target is
    // reported once, not on each frame.
    for (int i = 0; i < 3; ++i) clip.Sample(hero, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no object at the path 'Arm/Nope' under 'hero'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "at the path 'Arm' has no CanvasGroup"));
    EXPECT_EQ(arm.GetTransform().LocalPosition(), glm::vec3(0.0f, 2.0f, 0.0f)) << "the rest of the clip still applies";
    EXPECT_EQ(hand.GetTransform().LocalPosition(), glm::vec3(0.0f));
}

TEST_F(AnimationClipTest, ActiveCurvesShowAndHideObjectsAtTheHalfwayValue) {
    AnimationClip clip("blink", 1.0f);
    // The value equals the time, so the samples at 0.25 and 0.75 fall on either side of one half.
    clip.SetCurve("Arm", AnimatedProperty::GameObjectActive, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    clip.SetCurve("Arm/Hand", AnimatedProperty::GameObjectActive, AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
    hand.SetActive(false);

    clip.Sample(hero, 0.25f);
    EXPECT_FALSE(arm.ActiveSelf());
    EXPECT_TRUE(hand.ActiveSelf()) << "an object below a hidden one is still found and switched";

    clip.Sample(hero, 0.75f);
    EXPECT_TRUE(arm.ActiveSelf());
    // Needs Arm active as well, so it holds only once both curves have been applied.
    EXPECT_TRUE(hand.ActiveInHierarchy());
}

TEST_F(AnimationClipTest, LengthIsGuardedAndTimesWrapOrClamp) {
    EXPECT_THROW(AnimationClip("bad", -1.0f), std::invalid_argument);
    EXPECT_THROW(AnimationClip("bad", std::numeric_limits<float>::infinity()), std::invalid_argument);
    AnimationClip clip("walk", 2.0f);
    // A bad length is refused with a warning here, and the old one kept, while the constructor
    // throws.
    clip.SetLength(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(clip.Length(), 2.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "it stays 2"));

    struct Case {
        float time;
        bool looping;
        float expected;
    };
    // With length 2, looping takes 5 to 5 - 2 * 2 = 1 and -0.5 to -0.5 + 2 = 1.5. Without looping,
    // times are held within 0 to 2.
    const Case cases[] = {{0.5f, true, 0.5f}, {5.0f, true, 1.0f}, {-0.5f, true, 1.5f}, {5.0f, false, 2.0f}, {-1.0f, false, 0.0f}};
    for (const Case& c : cases) EXPECT_EQ(clip.WrapTime(c.time, c.looping), c.expected) << c.time << (c.looping ? " looping" : "");
    // A length of zero leaves nothing to divide by, so the result has to be 0 and not NaN.
    EXPECT_EQ(AnimationClip("still", 0.0f).WrapTime(3.0f, true), 0.0f);
}

}  // namespace
}  // namespace platform::testing
