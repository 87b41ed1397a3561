/*
 * Checks a coroutine that waits for an animator state to finish, and a state behaviour that clears
 * bool parameters. The fixture's constructor builds the controller, MakeAnimator hands it to an
 * animator on a new object, and a test then starts the coroutine or plays a state directly. The
 * coroutine runs on the component in `runner`, and the handle kept in `routine` tells through
 * Running() whether it is still alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gamesframework/animation/AnimatorExtensions.h"
#include "gamesframework/animation/ResetParameters.h"
#include "platform/animation/Animator.h"
#include "support/EngineTest.h"

namespace gamesframework {
namespace {

using Type = platform::AnimatorParameterType;

// Layer 0: "Idle" (1 s, not looping) and "Jump" (0.5 s), Idle -> Jump when "jump" is set.
class AnimationHelperAnimatorTest : public platform::testing::EngineTest {
protected:
    // A quarter second fits both state lengths evenly (four steps for Idle, two for Jump) and is
    // exact in binary, so frames can be counted exactly.
    static constexpr float kStep = 0.25f;

    AnimationHelperAnimatorTest() {
        controller->parameters = {{.name = "jump", .type = Type::Bool}};
        platform::AnimatorLayer& layer = controller->layers.emplace_back();
        layer.name = "Base";
        AddState("Idle", 1.0f);
        AddState("Jump", 0.5f);
        layer.transitions.push_back({.from = "Idle", .to = "Jump", .conditions = {{.parameter = "jump"}}});
    }

    // Appends to layer 0, so the constructor has to create that layer first. The returned
    // reference lets a test attach behaviours to the new state.
    platform::AnimatorState& AddState(std::string name, float length) {
        platform::AnimatorState& state = controller->layers[0].states.emplace_back();
        state.name = std::move(name);
        state.length = length;
        return state;
    }
    platform::Animator& MakeAnimator() {
        platform::GameObject& object = platform::GameObject::Create("hero");
        runner = &object.AddComponent<platform::Component>();
        platform::Animator& animator = object.AddComponent<platform::Animator>();
        animator.SetController(controller);
        return animator;
    }
    bool Running() { return engine().Routines().IsRunning(routine); }

    std::shared_ptr<platform::AnimatorController> controller = std::make_shared<platform::AnimatorController>("hero");
    platform::Component* runner = nullptr;
    platform::Coroutine routine;
};

TEST_F(AnimationHelperAnimatorTest, WaitTillAnimationEndWaitsForTheStateThenForItsEnd) {
    platform::Animator& animator = MakeAnimator();
    int finished = 0;
    routine = runner->StartCoroutine(AnimatorExtensions::WaitTillAnimationEnd(&animator, 0, "Jump", [&] { ++finished; }));
    // Forty steps are 10 s, ten times the length of Idle, so a wait that took the end of some
    // other state for its own would show here.
    for (int frame = 0; frame < 40; ++frame) engine().Step(kStep);  // Idle ends long before, but it is not the state
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(Running());

    animator.SetBool("jump", true);
    int frames = 0;
    // The bound of 20 turns a coroutine that never ends into a failed check instead of an endless
    // loop.
    while (Running() && frames < 20) {
        engine().Step(kStep);
        ++frames;
        EXPECT_FALSE(finished && animator.GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f);
    }
    EXPECT_EQ(finished, 1);
    // One frame to enter Jump, two of 0.25 s to play its 0.5 s, and the frame that sees the end.
    EXPECT_EQ(frames, 4);
}

TEST_F(AnimationHelperAnimatorTest, WaitTillAnimationEndRefusesALayerTheAnimatorLacks) {
    platform::Animator& animator = MakeAnimator();
    bool finished = false;
    // The controller has one layer, so 1 is the first index out of range. The refusal comes within
    // StartCoroutine, which is why no step precedes the checks.
    routine = runner->StartCoroutine(AnimatorExtensions::WaitTillAnimationEnd(&animator, 1, "Idle", [&] { finished = true; }));
    EXPECT_FALSE(Running());
    EXPECT_FALSE(finished);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "AnimatorExtensions.WaitTillAnimationEnd: the animator has no layer 1"));
}

TEST_F(AnimationHelperAnimatorTest, WaitTillAnimationEndEndsQuietlyWhenTheAnimatorIsDestroyed) {
    platform::Animator& animator = MakeAnimator();
    platform::GameObject& other = platform::GameObject::Create("runner");
    // The coroutine moves to another object, so its end must come from its own look at the
    // animator, not from the fate of the animator's object.
    runner = &other.AddComponent<platform::Component>();
    bool finished = false;
    routine = runner->StartCoroutine(AnimatorExtensions::WaitTillAnimationEnd(&animator, 0, "Jump", [&] { finished = true; }));
    platform::Object::Destroy(&animator);
    engine().Step(kStep);
    engine().Step(kStep);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(finished);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "AnimatorExtensions.WaitTillAnimationEnd: the animator is gone"));
}

TEST_F(AnimationHelperAnimatorTest, ResetParametersSetsEveryBoolToFalseOnEnteringItsState) {
    // Both bools start as true, so a later false can only come from the behaviour, and the float
    // starts away from zero so that a reset would show. No step is taken, as "jump" would also
    // satisfy the Idle -> Jump transition.
    controller->parameters = {{.name = "jump", .type = Type::Bool, .defaultBool = true},
                              {.name = "run", .type = Type::Bool, .defaultBool = true},
                              {.name = "speed", .type = Type::Float, .defaultFloat = 2.0f}};
    AddState("Reset", 1.0f).behaviours.push_back(std::make_shared<ResetParameters>());
    platform::Animator& animator = MakeAnimator();
    ASSERT_TRUE(animator.GetBool("jump"));
    ASSERT_TRUE(animator.GetBool("run"));

    // Play enters the state within the call, so the parameters can be read right after it.
    animator.Play("Reset", 0);
    EXPECT_FALSE(animator.GetBool("jump"));
    EXPECT_FALSE(animator.GetBool("run"));
    EXPECT_EQ(animator.GetFloat("speed"), 2.0f);  // refused by the animator, with its warning
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace gamesframework
