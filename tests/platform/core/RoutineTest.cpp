/*
 * Starts coroutines on a component and checks at which point of a frame they resume, and what ends
 * them. PhaseMarker writes Update and LateUpdate to the same journal as the routines, so the order
 * of entries shows the resume point. StartCoroutine runs a routine up to its first wait, and
 * stepping the engine carries it on from there. Further tests cover stopping, errors, inactive
 * owners and timed calls, which end with their component too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Routine.h"
#include "platform/tasks/AsyncOperation.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// Marks the frame phases around the routine step so a test sees where a routine resumed.
class PhaseMarker : public Component {
public:
    explicit PhaseMarker(std::vector<std::string>& journal) : journal_(journal) {}
    void Update() override { journal_.push_back("Update"); }
    void LateUpdate() override { journal_.push_back("LateUpdate"); }

private:
    std::vector<std::string>& journal_;
};

class RoutineTest : public EngineTest {
protected:
    // The base class is built first, so the journal exists when the marker binds to it.
    RoutineTest() : owner(GameObject::Create("owner").AddComponent<PhaseMarker>(journal)) {}

    // The name is taken by value because a coroutine keeps its parameters across waits; a
    // reference to a temporary argument would dangle after the first one.
    Routine Steps(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            journal.push_back(name + std::to_string(i));
            co_await NextFrame{};
        }
        // Reached after count waits: Steps("r", 2) writes "r0" at once, "r1" one frame later and
        // "r done" in the frame after that.
        journal.push_back(name + " done");
    }

    PhaseMarker& owner;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndLaterStepsAfterUpdate) {
    owner.StartCoroutine(Steps("r", 2));
    EXPECT_THAT(journal, ElementsAre("r0"));
    Step(2);
    EXPECT_THAT(journal, ElementsAre("r0", "Update", "r1", "LateUpdate", "Update", "r done", "LateUpdate"));
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsParent) {
    // Captures live in the closure and not in the coroutine, so the lambda needs a name that
    // outlives the routine. Calling a temporary lambda would leave this dangling after the first
    // wait.
    auto parent = [this]() -> Routine {
        journal.push_back("parent begins");
        // The parent goes on in the same frame in which the child finishes, with no extra frame
        // between them.
        co_await Steps("child", 1);
        journal.push_back("parent ends");
    };
    owner.StartCoroutine(parent());
    Step();
    EXPECT_THAT(journal, ElementsAre("parent begins", "child0", "Update", "child done", "parent ends", "LateUpdate"));
}

TEST_F(RoutineTest, TimedWaitsFollowScaledAndRealTime) {
    // A negative value marks a routine that has not resumed yet.
    double resumedScaled = -1;
    double resumedReal = -1;
    auto scaled = [&]() -> Routine {
        co_await WaitForSeconds{0.5f};
        resumedScaled = Time::TimeAsDouble();
    };
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime{0.5f};
        resumedReal = Time::RealtimeSinceStartup();
    };
    // At half speed, two steps of 0.25 s make 0.5 s of real time but 0.25 s of scaled time; the
    // scaled wait needs four.
    Time::SetTimeScale(0.5f);
    owner.StartCoroutine(scaled());
    owner.StartCoroutine(real());
    engine().Step(0.25f);
    engine().Step(0.25f);
    EXPECT_FLOAT_EQ(static_cast<float>(resumedReal), 0.5f);
    EXPECT_LT(resumedScaled, 0.0) << "only 0.25 s of scaled time passed";
    engine().Step(0.25f);
    engine().Step(0.25f);
    EXPECT_FLOAT_EQ(static_cast<float>(resumedScaled), 0.5f);
}

TEST_F(RoutineTest, ConditionsEndOfFrameAndOperationsResumeTheRoutine) {
    bool open = false;
    // The routine holds this by reference, so it has to outlive the wait.
    AsyncOperation<int> operation;
    auto routine = [&]() -> Routine {
        co_await WaitUntil{[&] { return open; }};
        journal.push_back("opened");
        co_await WaitForEndOfFrame{};
        journal.push_back("end of frame");
        const int value = co_await operation;
        journal.push_back("value " + std::to_string(value));
    };
    owner.StartCoroutine(routine());
    Step();
    open = true;
    journal.clear();
    Step();
    // The condition is tested between Update and LateUpdate, and the end-of-frame wait then
    // resumes within the same frame.
    EXPECT_THAT(journal, ElementsAre("Update", "opened", "LateUpdate", "end of frame"));
    operation.Succeed(7);
    // Cleared after Succeed, so the value entry must come from the next frame: completing the
    // operation does not resume the routine on the spot.
    journal.clear();
    Step();
    EXPECT_THAT(journal, ElementsAre("Update", "value 7", "LateUpdate"));
}

TEST_F(RoutineTest, ARoutineNeverResumesAfterItsOwnerIsDisabledOrDestroyed) {
    auto& second = owner.GetGameObject().AddChild("child").AddComponent<PhaseMarker>(journal);
    owner.StartCoroutine(Steps("owner", 5));
    second.StartCoroutine(Steps("child", 5));
    // Deactivation stops the child's routine right away, so "child1" is missing below.
    second.GetGameObject().SetActive(false);
    // The owner lives until the end of the next frame, which lets its routine take one more step,
    // "owner1".
    Object::Destroy(&owner.GetGameObject());
    Step(3);
    EXPECT_THAT(journal, ElementsAre("owner0", "child0", "Update", "owner1", "LateUpdate"));
    EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopByHandleStopAllAndStopFromInside) {
    Coroutine first = owner.StartCoroutine(Steps("a", 5));
    owner.StartCoroutine(Steps("b", 5));
    owner.StopCoroutine(first);
    Step();
    owner.StopAllCoroutines();
    Step();
    auto stopsItself = [this]() -> Routine {
        journal.push_back("before");
        // The routine is executing when it is stopped. It runs on to its next wait and is not
        // resumed from there.
        owner.StopAllCoroutines();
        co_await NextFrame{};
        journal.push_back("never");
    };
    owner.StartCoroutine(stopsItself());
    Step();
    // "a" stops after its first step. "b" gets one frame and is gone in the second, which holds
    // the phase markers alone.
    EXPECT_THAT(journal, ElementsAre("a0", "b0", "Update", "b1", "LateUpdate", "Update", "LateUpdate", "before", "Update", "LateUpdate"));
}

TEST_F(RoutineTest, FinishedRoutinesGiveTheirPlaceToNewOnes) {
    // Running several rounds on one engine makes later routines start after earlier ones have
    // given up their places.
    for (int round = 0; round < 3; ++round) {
        journal.clear();
        for (int i = 0; i < 20; ++i) owner.StartCoroutine(Steps("r" + std::to_string(i) + "-", 1));
        Step();
        // Names end in a dash, so a finished routine reads like "r7- done".
        EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& e) { return e.ends_with("- done"); }), 20) << round;
        EXPECT_EQ(engine().Routines().RunningCount(), 0u);
    }
}

TEST_F(RoutineTest, AnErrorInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine broke");
    };
    // The error leaves the awaited routine and passes into the parent, which ends as well; the
    // final count of zero covers both.
    auto parent = [&]() -> Routine { co_await failing(); };
    owner.StartCoroutine(parent());
    owner.StartCoroutine(Steps("ok", 2));
    Step(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine broke"));
    EXPECT_THAT(journal, ::testing::Contains("ok done"));
    EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    owner.GetGameObject().SetActive(false);
    // A refused start still returns a handle, one that is not running, and not even the first step
    // is executed.
    Coroutine coroutine = owner.StartCoroutine(Steps("r", 1));
    EXPECT_FALSE(engine().Routines().IsRunning(coroutine));
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not started"));
}

class Timed : public Component {
public:
    explicit Timed(int& once) : once(once) {}
    int ticks = 0;
    // Refers to a counter in the test, which can still be read once the component is gone, unlike
    // ticks.
    int& once;
    void Tick() { ++ticks; }
    void Once() { ++once; }
};

TEST_F(RoutineTest, TimedCallsFireByGameTimeAndEndWithTheirOwner) {
    int once = 0;
    auto& timed = GameObject::Create("timed").AddComponent<Timed>(once);
    timed.Invoke(&Timed::Once, 0.1f);
    timed.InvokeRepeating(&Timed::Tick, 0.0f, 0.25f);
    EXPECT_TRUE(timed.IsInvoking(&Timed::Once));
    engine().Step(0.05f);
    EXPECT_EQ(once, 0);
    // A delay of zero makes the first tick due in the first step; the next ones are due at 0.25
    // and 0.5.
    EXPECT_EQ(timed.ticks, 1);
    engine().Step(0.05f);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(timed.IsInvoking(&Timed::Once));
    for (int i = 0; i < 5; ++i) engine().Step(0.1f);  // t = 0.6: ticks at 0.25 and 0.5
    EXPECT_EQ(timed.ticks, 3);
    timed.CancelInvoke(&Timed::Tick);
    // Without an argument this asks about any pending call, so Once must have left the list after
    // firing.
    EXPECT_FALSE(timed.IsInvoking());
    engine().Step(1.0f);
    EXPECT_EQ(timed.ticks, 3);

    // An interval of zero would be due again at the same moment without end, so it is refused with
    // an error.
    timed.InvokeRepeating(&Timed::Tick, 0.0f, 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "greater than zero"));
    timed.Invoke(&Timed::Once, 0.5f);
    Object::Destroy(&timed.GetGameObject());
    engine().Step(1.0f);  // a call left behind would reach a freed component here
    EXPECT_EQ(once, 1);
}

}  // namespace
}  // namespace platform::testing
