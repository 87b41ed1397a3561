/*
 * Drives an engine frame by frame and compares the hook names that Recorder components write to a
 * shared journal with the expected order. A test builds objects, which wakes and enables their
 * components at once, then steps the engine for the start, update and teardown hooks. Clearing the
 * journal between phases limits a check to what happened since. Later tests cover hooks that
 * throw, reparent or destroy their own component, and the clock that decides how many fixed steps
 * a frame holds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "support/EngineTest.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public EngineTest {
protected:
    // The journal without fixed steps, and without the other per-frame hooks unless asked for.
    std::vector<std::string> Calls(bool withFrameHooks = false) const {
        // With {"a.Start", "a.FixedUpdate", "a.Update"} in the journal, the default call returns
        // {"a.Start"} and Calls(true) returns {"a.Start", "a.Update"}.
        std::vector<std::string> calls;
        for (const std::string& entry : journal) {
            // The leading dot matters: a plain "Update" suffix would match FixedUpdate and
            // LateUpdate as well.
            const bool frameHook = entry.ends_with(".Update") || entry.ends_with(".LateUpdate");
            // How many fixed steps a frame holds depends on its length, so leaving them out keeps
            // the expected lists independent of it.
            if (entry.ends_with(".FixedUpdate") || (frameHook && !withFrameHooks)) continue;
            calls.push_back(entry);
        }
        return calls;
    }
};

TEST_F(LifecycleTest, HooksRunInOrderFromCreationToDestruction) {
    GameObject& object = GameObject::Create("hero");
    object.AddComponent<Recorder>(journal, "a");
    object.AddComponent<Recorder>(journal, "b");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));

    journal.clear();
    // The frame is exactly one default fixed step of 0.02 s long, so FixedUpdate shows up once per
    // component.
    engine().Step(0.02f);
    EXPECT_THAT(journal, ElementsAre("a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                                     "b.LateUpdate"));

    journal.clear();
    Object::Destroy(&object);
    EXPECT_THAT(journal, IsEmpty()) << "Destroy waits for the end of the frame";
    Step();
    // Teardown goes in two passes: both components are disabled before the first OnDestroy, so b
    // is still undestroyed when a is disabled.
    EXPECT_THAT(Calls(), ElementsAre("a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"));
    // Two components with Update and LateUpdate give four entries, and the four teardown hooks
    // make eight.
    EXPECT_EQ(Calls(true).size(), 8u) << "the frame's own hooks still ran before the destroy";
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateEvenAcrossReenabling) {
    auto& recorder = GameObject::Create("o").AddComponent<Recorder>(journal, "r");
    Step();
    recorder.SetEnabled(false);
    Step();
    recorder.SetEnabled(true);
    Step();
    // The step taken while disabled adds nothing, so OnDisable and OnEnable stand side by side,
    // and no second Start follows.
    EXPECT_THAT(Calls(true), ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnEnable",
                                         "r.Update", "r.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeitherEnablesNorStarts) {
    GameObject& object = GameObject::Create("o");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(journal, "r");
    EXPECT_THAT(journal, IsEmpty()) << "nothing wakes on an inactive object";

    // Awake depends on the object being active, while OnEnable and Start also need the component's
    // own flag.
    recorder.SetEnabled(false);
    object.SetActive(true);
    Step();
    EXPECT_THAT(Calls(true), ElementsAre("r.Awake"));
}

TEST_F(LifecycleTest, ActivationCascadesToChildrenWithoutWakingTwice) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = parent.AddChild("child");
    child.AddComponent<Recorder>(journal, "child");
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    // The first pair comes from AddComponent on an active object, the second from switching the
    // parent off and on.
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"));
}

TEST_F(LifecycleTest, ComponentMadeDuringUpdateStartsNextFrameAfterItsCreatorSetItUp) {
    struct Spawner : Component {
        // AddComponent gets no argument here, so the pointer is set afterwards and must be in
        // place before the first step runs Update.
        std::vector<std::string>* journal;
        bool spawned = false;
        void Update() override {
            if (spawned) return;
            spawned = true;
            // Awake and OnEnable have run by the time AddComponent returns, so the note lands
            // after them but ahead of Start.
            auto& made = GameObject::Create("made").AddComponent<Recorder>(*journal, "made");
            made.Note("SetUpByCreator");
        }
    };
    GameObject::Create("spawner").AddComponent<Spawner>().journal = &journal;
    // The first frame creates the object and the second starts it. The single LateUpdate shows
    // that the newcomer also sits out that phase of its first frame.
    Step(2);
    EXPECT_THAT(Calls(true),
                ElementsAre("made.Awake", "made.OnEnable", "made.SetUpByCreator", "made.Start", "made.Update", "made.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyedObjectsAndTheirChildrenReadAsNullAfterTheFrame) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = parent.AddChild("child");
    Ref<GameObject> parentRef(&parent);
    Ref<GameObject> childRef(&child);
    Ref<Recorder> componentRef(&child.AddComponent<Recorder>(journal, "c"));

    Object::Destroy(&parent);
    EXPECT_TRUE(parentRef) << "still alive until the end of the frame";
    Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    // Access through a dead Ref throws instead of reaching a component that is gone.
    EXPECT_THROW(componentRef->Note("x"), MissingReferenceError);
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
}

TEST_F(LifecycleTest, EveryComponentOfADestroyedTreeEndsEvenWhenAHookMovesObjects) {
    struct LeavesOnDestroy : Component {
        // Leaving the parent in mid-teardown moves "sibling" from index 1 to 0, so a walk by index
        // over the live child list would step past it.
        void OnDestroy() override { GetTransform().SetParent(nullptr); }
    };
    GameObject& parent = GameObject::Create("parent");
    parent.AddChild("trail").AddComponent<LeavesOnDestroy>();
    parent.AddChild("sibling").AddComponent<Recorder>(journal, "sibling");
    Object::Destroy(&parent);
    Step();
    EXPECT_THAT(Calls(), ::testing::Contains("sibling.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObject) {
    GameObject& object = GameObject::Create("o");
    auto& doomed = object.AddComponent<Recorder>(journal, "doomed");
    object.AddComponent<Recorder>(journal, "kept");
    Object::Destroy(&doomed, 0.5f);
    // Twenty steps must stay under 0.5 s and forty must reach it, which puts a default step
    // between 0.0125 and 0.025 s.
    Step(20);
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 2u) << "the delay is not over";
    Step(20);
    // ASSERT ends the test here if the component is still attached.
    ASSERT_EQ(object.GetComponents<Recorder>().size(), 1u);
    EXPECT_THAT(Calls(), ::testing::Contains("doomed.OnDestroy"));
}

TEST_F(LifecycleTest, AnExceptionInOneHookIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        void Update() override { throw std::runtime_error("bad update"); }
    };
    GameObject::Create("faulty").AddComponent<Faulty>();
    GameObject::Create("fine").AddComponent<Recorder>(journal, "fine");
    Step();
    // The message joins the hook, the object's name and the exception's text.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Update on 'faulty': bad update"));
    // LateUpdate belongs to a later phase than the one that threw, so its entry proves that the
    // frame went on.
    EXPECT_THAT(Calls(true), ::testing::Contains("fine.LateUpdate"));
}

TEST_F(LifecycleTest, AHookThatDestroysItsOwnComponentAtOnceEndsTheRefresh) {
    struct SelfDestroying : Component {
        explicit SelfDestroying(bool inAwake) : inAwake_(inAwake) {}
        void Awake() override {
            if (inAwake_) Object::DestroyImmediate(this);
        }
        // The component ends while its own hook is still on the call stack, so whoever called the
        // hook must not touch it afterwards.
        void OnDisable() override { Object::DestroyImmediate(this); }
        bool inAwake_;
    };
    GameObject& awake = GameObject::Create("awake");
    // The component is already gone when AddComponent returns, so the result is not kept.
    awake.AddComponent<SelfDestroying>(true);
    EXPECT_EQ(awake.GetComponent<SelfDestroying>(), nullptr);

    GameObject& disable = GameObject::Create("disable");
    // With false the component outlives Awake and ends in OnDisable, during the SetActive call
    // below.
    disable.AddComponent<SelfDestroying>(false);
    disable.SetActive(false);
    EXPECT_EQ(disable.GetComponent<SelfDestroying>(), nullptr);
    Step();
}

TEST_F(LifecycleTest, PauseReachesEveryEnabledComponent) {
    GameObject::Create("o").AddComponent<Recorder>(journal, "r");
    engine().SetPaused(true);
    // Repeating the same state sends nothing, hence one Pause in the list. No frame is stepped, so
    // there is no Start either.
    engine().SetPaused(true);
    engine().SetPaused(false);
    EXPECT_THAT(Calls(), ElementsAre("r.Awake", "r.OnEnable", "r.Pause", "r.Resume"));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    GameObject::Create("o").AddComponent<Recorder>(journal, "r");
    auto fixedSteps = [&] { return std::count(journal.begin(), journal.end(), std::string("r.FixedUpdate")); };
    engine().Step(0.05f);  // 0.02 and 0.04
    EXPECT_EQ(fixedSteps(), 2);
    // At scale zero the game clock stays at 0.05, so the next frame reaches no new fixed step.
    Time::SetTimeScale(0.0f);
    engine().Step(0.05f);
    EXPECT_EQ(fixedSteps(), 2);
    Time::SetTimeScale(1.0f);
    engine().Step(0.03f);  // 0.06 and 0.08
    EXPECT_EQ(fixedSteps(), 4);
    // The frame at scale zero counts too. Scaled time is 0.05 + 0 + 0.03 = 0.08, unscaled time
    // 0.05 + 0.05 + 0.03 = 0.13.
    EXPECT_EQ(Time::FrameCount(), 3);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.08f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.13f);
}

TEST_F(LifecycleTest, AClockSettingThatIsNotFiniteIsRefused) {
    // Hides the fixture's log of the same name, so the count below covers this test's own capture.
    LogCapture log;
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (const float scale : {inf, -1.0f, std::numeric_limits<float>::quiet_NaN()}) Time::SetTimeScale(scale);
    // Zero is a valid time scale but not a valid fixed step, since a step of no length would never
    // catch up with the clock.
    for (const float step : {inf, 0.0f, std::numeric_limits<float>::quiet_NaN()}) Time::SetFixedDeltaTime(step);
    EXPECT_EQ(log.Count(LogLevel::Error), 6u);
    engine().Step(0.0f);
    engine().Step(0.05f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.05f) << "the clock goes on";
}

}  // namespace
}  // namespace platform::testing
