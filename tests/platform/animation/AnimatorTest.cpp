/*
 * Builds small animator controllers in memory and steps an Animator through them in engine frames
 * of 0.25 s. A test fills the fixture's controller with states, parameters and transitions, hands
 * it to a new animator with MakeAnimator, moves time with Frames and then reads the state name and
 * normalized time of a layer. The controller must be complete before MakeAnimator, because setting
 * it already enters the starting states, while parameter values are set afterwards, because
 * setting a controller resets them. Behaviour hooks either write to a journal, which shows the
 * order of events, or disturb the animator in the middle of a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// A behaviour whose hooks are lambdas.
class HookBehaviour : public StateMachineBehaviour {
public:
    using Hook = std::function<void(Animator&, const AnimatorStateInfo&, int)>;
    // Either hook may be nullptr, which makes an empty std::function. Several tests pass nullptr
    // for the exit hook.
    HookBehaviour(Hook enter, Hook exit) : enter_(std::move(enter)), exit_(std::move(exit)) {}

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override {
        // Calling an empty std::function throws, hence the test before the call.
        if (enter_) enter_(animator, state, layer);
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) override {
        if (exit_) exit_(animator, state, layer);
    }

private:
    Hook enter_;
    Hook exit_;
};

// The false turns the exit time off, so the transition can fire on the first step in which its
// conditions hold. An empty source name means any state.
AnimatorTransition When(std::string from, std::string to, std::vector<AnimatorCondition> conditions) {
    return {std::move(from), std::move(to), std::move(conditions), false, 1.0f};
}

AnimatorTransition AtExitTime(std::string from, std::string to, float exitTime, std::vector<AnimatorCondition> conditions = {}) {
    return {std::move(from), std::move(to), std::move(conditions), true, exitTime};
}

class AnimatorTest : public EngineTest {
protected:
    static constexpr float kStep = 0.25f;  // exact in binary, so normalized times compare exactly

    // Returns the layer at the index and first creates it, with those before it, if it is not
    // there yet. Callers use the reference within one statement, so later growth of the list
    // cannot leave them with a stale one.
    AnimatorLayer& Layer(size_t index = 0) {
        while (controller->layers.size() <= index)
            controller->layers.emplace_back().name = "Layer" + std::to_string(controller->layers.size() - 1);
        return controller->layers[index];
    }
    // The first state added to a layer is the one the animator starts in, as long as defaultState
    // is not set. The length and loop flag given here yield to those of a clip when the state gets
    // a motion.
    AnimatorState& AddState(std::string name, float length = 1.0f, bool loop = false, size_t layer = 0) {
        AnimatorState& state = Layer(layer).states.emplace_back();
        state.name = std::move(name);
        state.length = length;
        state.loop = loop;
        return state;
    }
    // Fields left out of the initializer keep their defaults, so the tests that use this helper
    // start with an unset bool or trigger and a number of 0.
    void AddParameter(std::string name, Type type) { controller->parameters.push_back({.name = std::move(name), .type = type}); }
    // Every state of every layer writes "enter Idle 0 @0.5" and "exit ..." to the journal.
    void JournalHooks() {
        // A lambda that makes lambdas: the inner one copies only the pointer to the word, which is
        // fine for string literals since they live as long as the program.
        auto note = [this](const char* what) {
            return [this, what](Animator&, const AnimatorStateInfo& state, int layer) {
                journal.push_back(std::string(what) + " " + state.name + " " + std::to_string(layer) + " @" + Short(state.normalizedTime));
            };
        };
        // Only states that exist now get a hook, so this call comes after the last AddState. It
        // also comes before MakeAnimator, or the first "enter" lines would be missing from the
        // journal.
        for (AnimatorLayer& layer : controller->layers) {
            for (AnimatorState& state : layer.states)
                state.behaviours.push_back(std::make_shared<HookBehaviour>(note("enter"), note("exit")));
        }
    }
    // The object is active, so the component is awake when the controller arrives and the starting
    // states are entered inside this call, before any frame. The game object owns the animator;
    // the returned reference dies with it.
    Animator& MakeAnimator() {
        Animator& animator = GameObject::Create("hero").AddComponent<Animator>();
        animator.SetController(controller);
        return animator;
    }
    // In one step a layer first moves its time and then checks transitions. A state left on its
    // first step therefore reports 0.25 on exit (for a length of 1 s), and its successor begins at
    // 0 and moves only in the next step.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine().Step(kStep);
    }
    // For a layer that does not exist the animator logs a warning and returns an empty name, so
    // this is no silent probe in tests that count warnings.
    static std::string Current(const Animator& animator, int layer = 0) { return animator.GetCurrentAnimatorStateInfo(layer).name; }
    static float Normalized(const Animator& animator, int layer = 0) { return animator.GetCurrentAnimatorStateInfo(layer).normalizedTime; }
    // std::to_string gives six decimals, so 0.25 arrives as "0.250000" and leaves as "0.25". For 0
    // the zeros are cut back to "0." and then the point goes too. The point also stops the cut, so
    // 10 becomes "10" and not "1".
    static std::string Short(float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }

    // Shared with the animator. Tests may put a new controller here or drop this reference to make
    // the animator the sole owner.
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("controller");
};

TEST_F(AnimatorTest, ParametersStartAtTheDefaultsAndRefuseWrongNamesAndTypes) {
    // The values after the type are the float, int and bool defaults, and the one matching the
    // type counts. The trigger's true is there to show that a trigger ignores its default.
    controller->parameters = {{"speed", Type::Float, 1.5f, 0, false},
                              {"count", Type::Int, 0.0f, 3, false},
                              {"grounded", Type::Bool, 0.0f, 0, true},
                              {"jump", Type::Trigger, 0.0f, 0, true}};
    AddState("Idle");
    Animator& animator = MakeAnimator();
    EXPECT_EQ(animator.GetFloat("speed"), 1.5f);
    EXPECT_EQ(animator.GetInteger("count"), 3);
    EXPECT_TRUE(animator.GetBool("grounded"));
    EXPECT_FALSE(animator.GetBool("jump")) << "a trigger starts unset";
    EXPECT_EQ(animator.Parameters().size(), 4u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    // Five bad calls follow, each worth one warning: a bool for a Float, a NaN, an unknown name, a
    // trigger call on a Bool, and a float read of an Int. The read yields 0 rather than the
    // converted 3, and no stored value changes.
    animator.SetBool("speed", false);
    animator.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    animator.SetInteger("missing", 1);
    animator.SetTrigger("grounded");
    EXPECT_EQ(animator.GetFloat("count"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetBool('speed'): the parameter is a Float"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetInteger('missing'): there is no such parameter"));
    EXPECT_EQ(animator.GetFloat("speed"), 1.5f);
    EXPECT_TRUE(animator.GetBool("grounded"));

    animator.SetFloat("speed", 2.0f);
    // The very same controller is set again, so the reset comes from the call itself and not from
    // a change of controller.
    animator.SetController(controller);
    EXPECT_EQ(animator.GetFloat("speed"), 1.5f) << "a new controller resets the parameters";
}

TEST_F(AnimatorTest, WithoutControllerEverythingIsEmpty) {
    Animator& animator = GameObject::Create("hero").AddComponent<Animator>();
    // A step with no controller must pass without effect; the queries below then answer with zero,
    // false or empty values.
    Frames();
    EXPECT_EQ(animator.LayerCount(), 0);
    EXPECT_TRUE(animator.Parameters().empty());
    EXPECT_FALSE(animator.GetBool("any"));
    EXPECT_EQ(Current(animator), "");
    animator.Play("Idle");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GetCurrentAnimatorStateInfo: there is no layer 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Play('Idle'): the animator has no controller"));
}

// One row sets a parameter to value and expects a single transition to fire or not. The value
// stands left of the comparison: mode Greater with threshold 2 and value 3 means 3 > 2, which
// fires.
struct ConditionCase {
    Type type;
    Mode mode;
    float threshold;
    float value;  // set as the parameter's type: an int, a float or a bool (non-zero)
    bool fires;
};

TEST_F(AnimatorTest, EachConditionModeComparesItsParameter) {
    // The rows where value equals threshold pin down that Greater and Less are strict. The float
    // rows use 0.25, 0.5 and 0.75, which are exact in binary, so Equals needs no tolerance.
    const ConditionCase cases[] = {
        {Type::Int, Mode::Greater, 2, 3, true},
        {Type::Int, Mode::Greater, 2, 2, false},
        {Type::Int, Mode::Less, 2, 1, true},
        {Type::Int, Mode::Less, 2, 2, false},
        {Type::Int, Mode::Equals, 2, 2, true},
        {Type::Int, Mode::Equals, 2, 3, false},
        {Type::Int, Mode::NotEqual, 2, 3, true},
        {Type::Int, Mode::NotEqual, 2, 2, false},
        {Type::Float, Mode::Greater, 0.5f, 0.75f, true},
        {Type::Float, Mode::Greater, 0.5f, 0.5f, false},
        {Type::Float, Mode::Less, 0.5f, 0.25f, true},
        {Type::Float, Mode::Less, 0.5f, 0.5f, false},
        {Type::Float, Mode::Equals, 0.5f, 0.5f, true},
        {Type::Float, Mode::NotEqual, 0.5f, 0.5f, false},
        {Type::Bool, Mode::If, 0, 1, true},
        {Type::Bool, Mode::If, 0, 0, false},
        {Type::Bool, Mode::IfNot, 0, 0, true},
        {Type::Bool, Mode::IfNot, 0, 1, false},
    };
    for (const ConditionCase& c : cases) {
        // A new controller for each row keeps the parameter and states of earlier rows out of this
        // one.
        controller = std::make_shared<AnimatorController>("controller");
        AddParameter("p", c.type);
        AddState("From");
        AddState("To");
        Layer().transitions.push_back(When("From", "To", {{"p", c.mode, c.threshold}}));
        Animator& animator = MakeAnimator();
        if (c.type == Type::Int) animator.SetInteger("p", static_cast<int>(c.value));
        if (c.type == Type::Float) animator.SetFloat("p", c.value);
        if (c.type == Type::Bool) animator.SetBool("p", c.value != 0.0f);
        Frames();
        EXPECT_EQ(Current(animator), c.fires ? "To" : "From")
            << "type " << static_cast<int>(c.type) << ", mode " << static_cast<int>(c.mode) << ", value " << c.value;
        // Without this the animators of earlier rows would live on and be stepped by the later
        // Frames calls.
        Object::DestroyImmediate(&animator.GetGameObject());
    }
    // Covers all rows together: a mode that does not suit its parameter type would be dropped with
    // a warning, and its "stays in From" rows would then pass for the wrong reason.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimatorTest, EveryConditionOfATransitionMustHold) {
    AddParameter("a", Type::Bool);
    AddParameter("b", Type::Int);
    AddState("From");
    AddState("To");
    // The int starts at 0 and Greater is strict, so after the first frame only the bool condition
    // holds and the animator must stay in From.
    Layer().transitions.push_back(When("From", "To", {{"a", Mode::If, 0}, {"b", Mode::Greater, 0}}));
    Animator& animator = MakeAnimator();
    animator.SetBool("a", true);
    Frames();
    EXPECT_EQ(Current(animator), "From");
    animator.SetInteger("b", 1);
    Frames();
    EXPECT_EQ(Current(animator), "To");
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesIt) {
    AddParameter("jump", Type::Trigger);
    AddState("Idle");
    // With a length of 0.5 s each frame adds 0.5 to the normalized time, so two frames reach the
    // exit time 1.
    AddState("Jump", 0.5f);
    Layer().transitions = {When("Idle", "Jump", {{"jump", Mode::If, 0}}), AtExitTime("Jump", "Idle", 1.0f)};
    Animator& animator = MakeAnimator();

    animator.SetTrigger("jump");
    EXPECT_TRUE(animator.GetBool("jump"));
    Frames();
    EXPECT_EQ(Current(animator), "Jump");
    EXPECT_FALSE(animator.GetBool("jump")) << "the transition consumed it";

    animator.SetTrigger("jump");  // nothing leaving Jump tests it: it waits
    Frames();
    EXPECT_EQ(Normalized(animator), 0.5f);
    EXPECT_TRUE(animator.GetBool("jump"));
    Frames();
    // The trigger is still set here, yet the step that returns to Idle does not also leave it. A
    // layer takes at most one transition per step, so Jump follows in the next frame.
    EXPECT_EQ(Current(animator), "Idle") << "exit time 1 of a 0.5 s state";
    Frames();
    EXPECT_EQ(Current(animator), "Jump") << "the waiting trigger fires from Idle";
    EXPECT_FALSE(animator.GetBool("jump"));

    // Two frames play Jump to its end and return to Idle. Only there could the trigger fire, so
    // only there does resetting it prove anything.
    Frames(2);
    animator.SetTrigger("jump");
    animator.ResetTrigger("jump");
    Frames(2);
    EXPECT_EQ(Current(animator), "Idle");
}

TEST_F(AnimatorTest, NormalizedTimeGrowsPastOneAndExitTimeWaitsForIt) {
    AddParameter("go", Type::Bool);
    AddState("Once", 1.0f);
    AddState("Loop", 0.5f, true);
    AddState("Gated");
    // Once leaves at 1.5 lengths, which is six frames of 0.25 s. Loop lasts 0.5 s, so its exit
    // time 2 takes four frames, and the bool must be set by then.
    Layer().transitions = {AtExitTime("Once", "Loop", 1.5f), AtExitTime("Loop", "Gated", 2.0f, {{"go", Mode::If, 0}})};
    Animator& animator = MakeAnimator();

    std::vector<float> once;
    for (int i = 0; i < 5; ++i) {
        Frames();
        once.push_back(Normalized(animator));
    }
    EXPECT_THAT(once, ElementsAre(0.25f, 0.5f, 0.75f, 1.0f, 1.25f)) << "a non-looping state keeps counting";
    Frames();
    EXPECT_EQ(Current(animator), "Loop");
    EXPECT_EQ(Normalized(animator), 0.0f) << "the new state starts at time 0";

    animator.SetBool("go", true);
    // Three frames bring Loop to 3 × 0.5 = 1.5, one short of its exit time. The count is not
    // wrapped at 1, or an exit time of 2 could never be reached.
    Frames(3);
    EXPECT_EQ(Current(animator), "Loop") << "the condition holds but the exit time has not come";
    EXPECT_EQ(Normalized(animator), 1.5f) << "a looping state counts its loops";
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).loop);
    Frames();
    EXPECT_EQ(Current(animator), "Gated");
}

TEST_F(AnimatorTest, AnyStateTransitionNeverReentersItsTarget) {
    AddParameter("hit", Type::Trigger);
    AddParameter("run", Type::Bool);
    AddState("Idle");
    AddState("Run");
    AddState("Hit");
    // The empty source makes the first transition valid from any state. It is listed first, but
    // with the trigger unset it lets Idle go to Run.
    Layer().transitions = {When("", "Hit", {{"hit", Mode::If, 0}}), When("Idle", "Run", {{"run", Mode::If, 0}})};
    JournalHooks();
    Animator& animator = MakeAnimator();
    animator.SetBool("run", true);
    Frames();
    EXPECT_EQ(Current(animator), "Run");

    animator.SetTrigger("hit");
    Frames();
    EXPECT_EQ(Current(animator), "Hit");
    // In Hit the trigger is set once more. The any-state transition is passed over because its
    // target is the current state, so the trigger stays set, the time runs on to 0.5 and no
    // further journal lines appear.
    animator.SetTrigger("hit");
    Frames(2);
    EXPECT_EQ(Current(animator), "Hit");
    EXPECT_EQ(Normalized(animator), 0.5f) << "not restarted";
    EXPECT_TRUE(animator.GetBool("hit")) << "not consumed either";
    EXPECT_THAT(journal, ElementsAre("enter Idle 0 @0", "exit Idle 0 @0.25", "enter Run 0 @0", "exit Run 0 @0.25", "enter Hit 0 @0"));
}

TEST_F(AnimatorTest, TransitionsAreCheckedInListOrderOnePerStep) {
    AddParameter("go", Type::Bool);
    AddState("A");
    AddState("B");
    AddState("C");
    // From A the first entry wins over the any-state one, giving B. From B the any-state entry
    // stands before the way back to A, giving C. In C the any-state entry would re-enter its own
    // target and nothing else applies, so C stays. If a step could take two transitions, the first
    // frame would already end in C.
    Layer().transitions = {When("A", "B", {{"go", Mode::If, 0}}), When("", "C", {{"go", Mode::If, 0}}),
                           When("B", "A", {{"go", Mode::If, 0}})};
    Animator& animator = MakeAnimator();
    animator.SetBool("go", true);
    std::vector<std::string> states;
    for (int i = 0; i < 4; ++i) {
        Frames();
        states.push_back(Current(animator));
    }
    EXPECT_THAT(states, ElementsAre("B", "C", "C", "C"));
}

TEST_F(AnimatorTest, SpeedsMultiplyAndZeroFreezesTime) {
    // State speed and animator speed are factors of the step: layer 0 gains 0.25 × 0.5 × 2 = 0.25
    // per frame, while layer 1, with state speed 1, gains 0.125.
    AddState("Idle", 1.0f, true).speed = 2.0f;
    AddState("Other", 1.0f, false, 1);
    Animator& animator = MakeAnimator();
    animator.speed = 0.5f;
    Frames(2);
    EXPECT_EQ(Normalized(animator), 0.5f) << "0.25 s × 0.5 × 2, twice";
    EXPECT_EQ(Normalized(animator, 1), 0.25f) << "the other layer has state speed 1";
    // The state info reports the state's own speed, not the product with the animator's speed.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).speed, 2.0f);

    animator.speed = 0.0f;
    Frames(3);
    EXPECT_EQ(Normalized(animator), 0.5f);

    animator.speed = 1.0f;
    // The step is now 0.25 × 0.5 = 0.125 s, and state speed 2 makes it 0.25, so the time goes from
    // 0.5 to 0.75.
    Time::SetTimeScale(0.5f);
    Frames();
    EXPECT_EQ(Normalized(animator), 0.75f) << "the animation step runs on scaled time";
}

TEST_F(AnimatorTest, HooksRunExitBeforeEnterWithTheLayerAndTime) {
    AddParameter("go", Type::Trigger);
    AddState("Idle");
    AddState("Walk");
    AddState("Base", 1.0f, false, 1);
    AddState("Wave", 2.0f, false, 1);
    Layer().transitions = {When("Idle", "Walk", {{"go", Mode::If, 0}})};
    JournalHooks();
    Animator& animator = MakeAnimator();
    EXPECT_THAT(journal, ElementsAre("enter Idle 0 @0", "enter Base 1 @0")) << "setting the controller enters the defaults";

    journal.clear();
    // One frame without the trigger takes Idle to 0.25. The next takes it to 0.5 and then fires,
    // so the exit hook sees 0.5. Layer 1 changes nothing and stays out of the journal.
    Frames();
    animator.SetTrigger("go");
    Frames();
    EXPECT_THAT(journal, ElementsAre("exit Idle 0 @0.5", "enter Walk 0 @0"));

    journal.clear();
    // Layer -1 means search the layers in order; Wave is found on layer 1. The last argument is a
    // normalized start time, and the hooks run inside the call, without a frame in between. Base
    // has played two frames and so leaves at 0.5.
    animator.Play("Wave", -1, 0.5f);
    EXPECT_THAT(journal, ElementsAre("exit Base 1 @0.5", "enter Wave 1 @0.5")) << "Play enters at once, on the first layer holding it";
    EXPECT_EQ(Current(animator, 1), "Wave");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(1).length, 2.0f);
    EXPECT_EQ(Current(animator, 0), "Walk");
}

TEST_F(AnimatorTest, PlayRefusesUnknownStatesLayersAndTimes) {
    AddState("Idle");
    AddState("Other", 1.0f, false, 1);
    Animator& animator = MakeAnimator();
    Frames();
    // Each call fails for a reason of its own: a name on no layer, a state that exists only on
    // another layer, a layer index past the end, and a negative start time.
    animator.Play("Missing");
    animator.Play("Other", 0);
    animator.Play("Idle", 2);
    animator.Play("Idle", 0, -1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Play('Missing'): no layer has that state"));
    EXPECT_EQ(Current(animator), "Idle");
    EXPECT_EQ(Normalized(animator), 0.25f) << "nothing changed";
    // Checked after the warnings are counted, because asking for a missing layer logs one too.
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(5).name, "");
}

TEST_F(AnimatorTest, ControllerFaultsAreDroppedWithWarnings) {
    AddParameter("f", Type::Float);
    AddState("Idle");
    AddState("Run");
    Layer().defaultState = "Nowhere";
    // The first four transitions are each faulty: an unknown target, an unknown parameter, mode If
    // on a Float, and no condition or exit time. With the unknown default state and the empty
    // layer that makes the six warnings expected below. The layer falls back to its first state.
    Layer().transitions = {When("Idle", "Nowhere", {{"f", Mode::Greater, 0}}), When("Idle", "Run", {{"missing", Mode::If, 0}}),
                           When("Idle", "Run", {{"f", Mode::If, 0}}), When("Idle", "Run", {}),
                           When("Idle", "Run", {{"f", Mode::Greater, 0}})};
    Layer(1);  // a layer without states
    Animator& animator = MakeAnimator();
    EXPECT_EQ(log.Count(LogLevel::Warning), 6u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "the default state 'Nowhere' does not exist"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has neither a condition nor an exit time"));
    EXPECT_EQ(Current(animator), "Idle");
    EXPECT_EQ(Current(animator, 1), "");

    animator.SetFloat("f", 1.0f);
    Frames();
    // The last transition must survive although the four before it were dropped, so one fault does
    // not discard the whole list.
    EXPECT_EQ(Current(animator), "Run") << "the one sound transition works";
}

TEST_F(AnimatorTest, HookThatDestroysTheAnimatorEndsTheStepSafely) {
    AddParameter("go", Type::Bool);
    AddState("Idle");
    AddState("Doom");
    AddState("Other", 1.0f, false, 1);
    Layer().transitions = {When("Idle", "Doom", {{"go", Mode::If, 0}})};
    int enters = 0;
    // Index 1 is Doom, the second state added. Its first behaviour destroys the component from
    // inside its own enter hook, while the step is still going through the state's behaviours.
    Layer().states[1].behaviours.push_back(std::make_shared<HookBehaviour>(
        [&](Animator& animator, const AnimatorStateInfo&, int) {
            ++enters;
            Object::DestroyImmediate(&animator);
        },
        nullptr));
    // This second behaviour must not run any more: it would raise the count to 2.
    Layer().states[1].behaviours.push_back(
        std::make_shared<HookBehaviour>([&](Animator&, const AnimatorStateInfo&, int) { ++enters; }, nullptr));
    Animator& animator = MakeAnimator();
    // The plain reference dangles once the hook has run, so the outcome is read through a Ref,
    // which turns false when its object is destroyed.
    const Ref<Animator> ref(&animator);
    animator.SetBool("go", true);
    // The first frame destroys the animator; the others show that later steps no longer touch it.
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(enters, 1) << "no hook runs after the animator is gone";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AnimatorTest, HookThatDestroysTheObjectOrReplacesTheControllerIsSafe) {
    AddParameter("go", Type::Bool);
    AddState("Idle");
    AddState("Doom");
    Layer().transitions = {When("Idle", "Doom", {{"go", Mode::If, 0}})};
    // The controller's only owner is the animator, so replacing it frees the behaviour that runs.
    std::weak_ptr<AnimatorController> first = controller;
    // The hook replaces the controller that owns this very behaviour, so the animator has to keep
    // the old one alive until the hook has returned.
    Layer().states[1].behaviours.push_back(std::make_shared<HookBehaviour>(
        [](Animator& animator, const AnimatorStateInfo&, int) {
            auto replacement = std::make_shared<AnimatorController>("replacement");
            replacement->layers.emplace_back().states.emplace_back().name = "Calm";
            animator.SetController(replacement);
        },
        nullptr));
    Animator& replaced = MakeAnimator();
    // Drops the fixture's reference, which leaves the animator as the only owner. Otherwise the
    // old controller would survive the swap and the case would not be tested.
    controller.reset();
    replaced.SetBool("go", true);
    Frames();
    // The step must end in the new controller's state and not go on with the old one. The expired
    // weak pointer then shows that nothing holds the old controller after the step.
    EXPECT_EQ(Current(replaced), "Calm");
    EXPECT_TRUE(first.expired());

    // The fixture's pointer is null after the reset above, so the second half needs a new
    // controller before the helpers can be used again.
    controller = std::make_shared<AnimatorController>("controller");
    AddParameter("go", Type::Bool);
    AddState("Idle");
    AddState("Doom");
    Layer().transitions = {When("Idle", "Doom", {{"go", Mode::If, 0}})};
    // Here the whole game object goes, and the animator with it, while the animator's hook is
    // running.
    Layer().states[1].behaviours.push_back(std::make_shared<HookBehaviour>(
        [](Animator& animator, const AnimatorStateInfo&, int) { Object::DestroyImmediate(&animator.GetGameObject()); }, nullptr));
    Animator& doomed = MakeAnimator();
    const Ref<GameObject> object(&doomed.GetGameObject());
    doomed.SetBool("go", true);
    Frames(2);
    EXPECT_FALSE(object);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AnimatorTest, HookThatDisablesTheAnimatorStopsItUntilReenabled) {
    AddParameter("go", Type::Bool);
    AddState("Idle");
    AddState("Pause");
    AddState("Other", 1.0f, true, 1);
    Layer().transitions = {When("Idle", "Pause", {{"go", Mode::If, 0}})};
    // Layer 0 is stepped first, so the hook disables the animator before layer 1 has had its turn.
    // The move to Pause itself still stands.
    Layer().states[1].behaviours.push_back(
        std::make_shared<HookBehaviour>([](Animator& animator, const AnimatorStateInfo&, int) { animator.SetEnabled(false); }, nullptr));
    Animator& animator = MakeAnimator();
    Frames();
    animator.SetBool("go", true);
    Frames();
    EXPECT_EQ(Current(animator), "Pause");
    EXPECT_EQ(Normalized(animator, 1), 0.25f) << "the step ended before the second layer";
    Frames(2);
    EXPECT_EQ(Normalized(animator, 1), 0.25f) << "a disabled animator holds still";
    // Time spent disabled is not made up: layer 1 goes on from 0.25 to 0.5 with one frame.
    animator.SetEnabled(true);
    Frames();
    EXPECT_EQ(Normalized(animator, 1), 0.5f);
}

TEST_F(AnimatorTest, ControllerSetBeforeWakingEntersItsStatesOnWake) {
    AddState("Idle");
    JournalHooks();
    GameObject& object = GameObject::Create("hero");
    // Must come before AddComponent, since a component added to an active object wakes at once.
    // While the object sleeps, the controller is only kept and no hook runs.
    object.SetActive(false);
    Animator& animator = object.AddComponent<Animator>();
    animator.SetController(controller);
    Frames();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Normalized(animator), 0.0f) << "an inactive animator does not advance";
    // Waking enters the starting state inside this call, so the journal is filled before the next
    // frame.
    object.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("enter Idle 0 @0"));
    Frames();
    EXPECT_EQ(Normalized(animator), 0.25f);
}

TEST_F(AnimatorTest, StateMotionIsSampledWrappingWhenLoopingAndClampedOtherwise) {
    auto walk = std::make_shared<AnimationClip>("walk", 1.0f, true);
    // The empty path addresses the animator's own object, while "Arm" below addresses a child by
    // name. The curve runs from 0 at 0 s to 1 at 1 s, so x equals the clip time.
    walk->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    auto wave = std::make_shared<AnimationClip>("wave", 0.5f);
    wave->SetCurve("Arm", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 2.0f));
    AddParameter("wave", Type::Bool);
    // The 99 s show that the clip's length replaces the state's own: with them, five frames would
    // give about 0.013 instead of 1.25.
    AddState("Walk", 99.0f).motion = walk;
    AddState("Wave", 99.0f).motion = wave;
    Layer().transitions = {When("Walk", "Wave", {{"wave", Mode::If, 0}})};
    Animator& animator = MakeAnimator();
    GameObject& arm = animator.GetGameObject().AddChild("Arm");
    Transform& hero = animator.GetTransform();

    // Five frames are 1.25 s of a looping clip of 1 s, so it is sampled at 0.25 s.
    Frames(5);
    EXPECT_EQ(Normalized(animator), 1.25f) << "the motion's length rules";
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).loop) << "the clip loops";
    EXPECT_FLOAT_EQ(hero.LocalPosition().x, 0.25f);

    animator.SetBool("wave", true);
    // In this frame Walk would have reached 1.5 and written x = 0.5. The transition comes first
    // and only the new state is sampled, so x stays at 0.25.
    Frames();
    EXPECT_EQ(Current(animator), "Wave");
    EXPECT_FLOAT_EQ(arm.GetTransform().LocalScale().y, 1.0f) << "the new state is sampled at time 0";
    // Four frames are 1 s, twice the clip's 0.5 s. The normalized time counts on to 2, but the
    // clip does not loop, so it is sampled at its last key.
    Frames(4);
    EXPECT_EQ(Normalized(animator), 2.0f);
    EXPECT_FLOAT_EQ(arm.GetTransform().LocalScale().y, 2.0f) << "held at the clip's end";
    EXPECT_FLOAT_EQ(hero.LocalPosition().x, 0.25f) << "the old motion no longer writes";
}

}  // namespace
}  // namespace platform::testing
