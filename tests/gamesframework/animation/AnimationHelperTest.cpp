/*
 * Steps the animation routines and the alpha fade frame by frame and compares the values they
 * write. The routines share one course: the first run takes the start value and writes ratio 0,
 * each frame writes the value for the time elapsed so far and then adds its own time, and the last
 * run writes the exact target. FramesUntilDone starts a routine and records a value after each of
 * these writes. Some tests call Start and step by hand to disturb the routine midway.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "gamesframework/animation/AnimationHelper.h"
#include "gamesframework/utilities/Extensions.h"
#include "platform/math/Rotation.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineTest.h"

namespace gamesframework {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatNear;

using Curve = AnimationHelper::Curve;

// Stays 0 until ratio 1, where it jumps to 1.
platform::AnimationCurve StepCurve() {
    // Infinite tangents between the two keys hold the left value instead of blending, so ratios
    // such as 0.75 still give 0.
    const float infinity = std::numeric_limits<float>::infinity();
    return platform::AnimationCurve({{0.0f, 0.0f, 0.0f, infinity}, {1.0f, 1.0f, infinity, 0.0f}});
}

// Routines run on a component of their own, stepped with dt = 0.25 s (exact in binary); one frame
// has passed before each test, so the first step of a routine adds 0.25 s too.
class AnimationHelperTest : public platform::testing::EngineTest {
protected:
    static constexpr float kStep = 0.25f;

    AnimationHelperTest() : runner(platform::GameObject::Create("Runner").AddComponent<platform::Component>()) { engine().Step(kStep); }

    platform::GameObject& Make(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        platform::GameObject& object = platform::GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        return object;
    }
    // Runs the routine up to its first wait before returning, so one that ends without waiting is
    // already finished here. Starting another replaces the handle, and Running then speaks for the
    // latest one.
    void Start(platform::Routine routine) { routine_ = runner.StartCoroutine(std::move(routine)); }
    bool Running() { return engine().Routines().IsRunning(routine_); }

    // The value read after the first step and after each frame, until the routine ends.
    template <class Read>
    auto FramesUntilDone(platform::Routine routine, Read read) {
        // A duration of n steps gives n + 1 values, since the write at ratio 0 is recorded as
        // well.
        std::vector<decltype(read())> values;
        Start(std::move(routine));
        values.push_back(read());
        // The limit keeps a routine that does not end from hanging the test. The longest one here
        // needs 8 frames.
        for (int frame = 0; Running() && frame < 100; ++frame) {
            engine().Step(kStep);
            values.push_back(read());
        }
        return values;
    }

    platform::Component& runner;

private:
    platform::Coroutine routine_{};
};

TEST_F(AnimationHelperTest, TheTargetIsReachedOnlyByTheFinalStepAndACurveShapesTheWayThere) {
    struct Case {
        const char* name;
        Curve curve;
        std::vector<float> xs;
    };
    // The curve's value is multiplied with the whole way of 4 and is not clamped: a constant 1.5
    // puts the object at 6 from the first write on. The last write ignores the curve and sets 4.
    const std::vector<Case> cases{
        {"linear", std::nullopt, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}},
        {"step", StepCurve(), {0.0f, 0.0f, 0.0f, 0.0f, 4.0f}},
        {"overshoot", platform::AnimationCurve::Constant(0.0f, 1.0f, 1.5f), {6.0f, 6.0f, 6.0f, 6.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        platform::GameObject& mover = Make(c.name);
        const auto xs = FramesUntilDone(AnimationHelper::MoveGameObjectToPosition(&mover, {4.0f, 0.0f, 0.0f}, 1.0f, c.curve),
                                        [&] { return mover.GetTransform().Position().x; });
        EXPECT_THAT(xs, ElementsAreArray(c.xs)) << c.name;
        EXPECT_EQ(mover.GetTransform().Position(), glm::vec3(4.0f, 0.0f, 0.0f)) << c.name;
    }
}

TEST_F(AnimationHelperTest, ATimeOfZeroOrLessWritesTheFinalValueAtOnceWithoutWaitingAFrame) {
    // NaN compares false with any number, so it is listed to make sure that it counts as no time
    // instead of running without end.
    for (float time : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        platform::GameObject& mover = Make("mover", {1.0f, 1.0f, 1.0f});
        Start(AnimationHelper::MoveGameObjectToPosition(&mover, {5.0f, 6.0f, 7.0f}, time));
        EXPECT_FALSE(Running()) << time;
        EXPECT_EQ(mover.GetTransform().Position(), glm::vec3(5.0f, 6.0f, 7.0f)) << time;
    }
}

// A routine does nothing until it is started. The object is at 0 when the routine is made and at 2
// when it starts, so the way is 2 long and each frame adds 0.5.
TEST_F(AnimationHelperTest, StartValuesAreTakenAtTheFirstStepNotWhenTheRoutineIsMade) {
    platform::GameObject& mover = Make("mover");
    platform::Routine routine = AnimationHelper::MoveGameObjectToPosition(&mover, {4.0f, 0.0f, 0.0f}, 1.0f);
    mover.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    const auto xs = FramesUntilDone(std::move(routine), [&] { return mover.GetTransform().Position().x; });
    EXPECT_THAT(xs, ElementsAre(2.0f, 2.5f, 3.0f, 3.5f, 4.0f));
}

TEST_F(AnimationHelperTest, AMoveTowardsAMovingObjectHeadsForItsFirstPlaceAndEndsOnItsLastOne) {
    platform::GameObject& mover = Make("mover");
    platform::GameObject& target = Make("target", {4.0f, 0.0f, 0.0f});
    Start(AnimationHelper::MoveGameObjectToGameObject(&mover, &target, 1.0f));
    // Moved after the routine has read the target once. The way still leads to x = 4 in steps of
    // 1, and the last write jumps from 3 to the new place.
    target.GetTransform().SetPosition({8.0f, 2.0f, 0.0f});
    std::vector<glm::vec3> positions;
    // The values are read after a step here, so the write at ratio 0 is missing and four positions
    // remain.
    while (Running()) {
        engine().Step(kStep);
        positions.push_back(mover.GetTransform().Position());
    }
    EXPECT_THAT(positions, ElementsAre(glm::vec3(1, 0, 0), glm::vec3(2, 0, 0), glm::vec3(3, 0, 0), glm::vec3(8, 2, 0)));
}

// Halfway, the factor of 2 has grown the scale by half: (1, 2, 1) becomes (1.5, 3, 1.5).
TEST_F(AnimationHelperTest, ScalingByAFactorMultipliesTheStartScale) {
    platform::GameObject& object = Make("object");
    object.GetTransform().SetLocalScale({1.0f, 2.0f, 1.0f});
    const auto scales =
        FramesUntilDone(AnimationHelper::ScaleGameObject(&object, 2.0f, 0.5f), [&] { return object.GetTransform().LocalScale(); });
    EXPECT_THAT(scales, ElementsAre(glm::vec3(1, 2, 1), glm::vec3(1.5f, 3, 1.5f), glm::vec3(2, 4, 2)));

    // The vector overload takes the final scale itself, not a factor. It starts from the (2, 4, 2)
    // left by the first routine, so the middle is (1, 4, 4).
    const auto toScale = FramesUntilDone(AnimationHelper::ScaleGameObject(&object, glm::vec3(0.0f, 4.0f, 6.0f), 0.5f),
                                         [&] { return object.GetTransform().LocalScale(); });
    EXPECT_THAT(toScale, ElementsAre(glm::vec3(2, 4, 2), glm::vec3(1, 4, 4), glm::vec3(0, 4, 6)));
}

TEST_F(AnimationHelperTest, RotationTurnsTheShorterWayAndEndsWithOnlyTheZAngle) {
    struct Case {
        float from;
        float to;
        std::vector<float> angles;  // in (-180, 180]
    };
    // 350 and 10 degrees lie 20 apart across zero, which makes 5 degrees per frame. The longer way
    // would pass through 180.
    for (const Case& c :
         {Case{350.0f, 10.0f, {-10.0f, -5.0f, 0.0f, 5.0f, 10.0f}}, Case{10.0f, 350.0f, {10.0f, 5.0f, 0.0f, -5.0f, -10.0f}}}) {
        platform::GameObject& object = Make("object");
        // The tilt of 30 degrees about x is there to show that it is gone at the end.
        object.GetTransform().SetRotation(platform::Euler(30.0f, 0.0f, c.from));
        // Maps the angle so that it does not jump at zero: 350 + 180 = 530, the remainder by 360
        // is 170, and minus 180 that is -10.
        const auto angles = FramesUntilDone(AnimationHelper::RotateGameObject(&object, c.to, 1.0f),
                                            [&] { return std::fmod(object.GetTransform().EulerAngles().z + 180.0f, 360.0f) - 180.0f; });
        ASSERT_EQ(angles.size(), c.angles.size()) << c.from;
        for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles[i], 1e-3f) << c.from << " frame " << i;
        const glm::vec3 end = object.GetTransform().EulerAngles();
        EXPECT_NEAR(end.x, 0.0f, 1e-3f);
        EXPECT_NEAR(end.y, 0.0f, 1e-3f);
    }
}

// A constant curve of 3 would turn the object to 270 degrees. The factor is cut to 1, so it stands
// at 90 from the first write, unlike a move, which may pass its target.
TEST_F(AnimationHelperTest, TheRotationFactorIsClampedToTheWayBetweenStartAndTarget) {
    platform::GameObject& object = Make("object");
    const auto angles =
        FramesUntilDone(AnimationHelper::RotateGameObject(&object, 90.0f, 0.5f, platform::AnimationCurve::Constant(0.0f, 1.0f, 3.0f)),
                        [&] { return object.GetTransform().EulerAngles().z; });
    EXPECT_THAT(angles, ElementsAre(FloatNear(90.0f, 1e-3f), FloatNear(90.0f, 1e-3f), FloatNear(90.0f, 1e-3f)));
}

TEST_F(AnimationHelperTest, AStoppedGameClockHoldsTheRoutine) {
    platform::GameObject& mover = Make("mover");
    Start(AnimationHelper::MoveGameObjectToPosition(&mover, {4.0f, 0.0f, 0.0f}, 1.0f));
    // Start has already counted the 0.25 s of the frame before it, so the elapsed time is held at
    // a quarter: x = 4 * 0.25 = 1.
    platform::Time::SetTimeScale(0.0f);
    engine().Step(kStep);  // the first step's 0.25 s still counts
    engine().Step(kStep);
    engine().Step(kStep);
    EXPECT_EQ(mover.GetTransform().Position().x, 1.0f);
    platform::Time::SetTimeScale(1.0f);
    engine().Step(kStep);  // writes the held value, then counts this frame
    // This frame writes the time counted in the one before, 0.5 s in all, so x = 2.
    engine().Step(kStep);
    EXPECT_EQ(mover.GetTransform().Position().x, 2.0f);
}

TEST_F(AnimationHelperTest, AnObjectDestroyedMidwayEndsTheRoutineWithAWarning) {
    platform::GameObject& mover = Make("mover");
    platform::GameObject& target = Make("target", {4.0f, 0.0f, 0.0f});
    Start(AnimationHelper::MoveGameObjectToGameObject(&mover, &target, 1.0f));
    platform::Object::Destroy(&target);
    engine().Step(kStep);
    EXPECT_TRUE(Running());  // the target is read only at the end
    platform::Object::Destroy(&mover);
    // Two frames, so that the routine runs once more after the object has been removed. Together
    // with the earlier step they reach 0.75 s of 1 s, so the routine ends because of the missing
    // object and not because its time is up.
    engine().Step(kStep);
    engine().Step(kStep);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "AnimationHelper.MoveGameObjectToGameObject: the object to animate is gone"));
}

// One NaN component is enough to refuse the whole position. The refusal comes in the first run, so
// no frame is stepped, and neither position nor scale is written.
TEST_F(AnimationHelperTest, ANonFiniteTargetIsRefused) {
    platform::GameObject& object = Make("object", {1.0f, 2.0f, 3.0f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Start(AnimationHelper::MoveGameObjectToPosition(&object, {nan, 0.0f, 0.0f}, 1.0f));
    Start(AnimationHelper::ScaleGameObject(&object, nan, 1.0f));
    Start(AnimationHelper::RotateGameObject(&object, nan, 1.0f));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 3u);
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(AnimationHelperTest, FadeToAlphaBlendsLinearlyThenSetsTheTargetAndCallsBack) {
    auto& group = Make("panel").AddComponent<platform::CanvasGroup>();
    int calls = 0;
    std::vector<float> alphas;
    // The reader notes the alpha and returns the call count, so both lists have one entry per
    // write and show that the callback comes with the last one. A frame of 0.25 s out of 2 s
    // lowers the alpha by 0.125.
    const auto values = FramesUntilDone(Extensions::FadeToAlpha(&group, 0.0f, 2.0f, std::nullopt, [&] { ++calls; }), [&] {
        alphas.push_back(group.Alpha());
        return calls;
    });
    EXPECT_THAT(alphas, ElementsAre(1.0f, 0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f, 0.0f));
    EXPECT_EQ(alphas[2], 0.75f);                                  // written at elapsed 0.5 s
    EXPECT_THAT(values, ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 1));  // once, at the end
}

// Unclamped, the factor of 3 would give 0.5 + 3 * 0.5 = 2. The alpha has to stay at 1, and a null
// callback is simply not called.
TEST_F(AnimationHelperTest, FadeToAlphaClampsACurveThatOvershootsAndNeedsNoCallback) {
    auto& group = Make("panel").AddComponent<platform::CanvasGroup>();
    group.SetAlpha(0.5f);
    const auto alphas =
        FramesUntilDone(Extensions::FadeToAlpha(&group, 1.0f, 0.5f, platform::AnimationCurve::Constant(0.0f, 1.0f, 3.0f), nullptr),
                        [&] { return group.Alpha(); });
    EXPECT_THAT(alphas, ElementsAre(1.0f, 1.0f, 1.0f));
}

TEST_F(AnimationHelperTest, AGroupDestroyedDuringTheFadeGetsNoCallback) {
    auto& group = Make("panel").AddComponent<platform::CanvasGroup>();
    bool called = false;
    Start(Extensions::FadeToAlpha(&group, 0.0f, 1.0f, std::nullopt, [&] { called = true; }));
    platform::Object::Destroy(&group.GetGameObject());
    // Eight frames are 2 s, twice the length of the fade, so a callback that was merely late would
    // have been seen.
    for (int frame = 0; frame < 8; ++frame) engine().Step(kStep);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Extensions.FadeToAlpha: the canvas group is gone"));
}

}  // namespace
}  // namespace gamesframework
