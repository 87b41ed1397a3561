/*
 * Checks a component that plays an animation clip on an animator and raises an event once a set
 * share of the clip's length has passed. The fixture builds an animator with two states and a
 * presenter connected to it, and counts the events in a field. The tests then step the engine
 * frame by frame and look at the count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "support/EngineTest.h"
#include "uiframework/PlayAnimationAndEventPresenter.h"

namespace uiframework {
namespace {

class AnimationPresenterTest : public platform::testing::EngineTest {
protected:
    AnimationPresenterTest() {
        platform::GameObject& object = platform::GameObject::Create("Presenter");
        auto controller = std::make_shared<platform::AnimatorController>("Controller");
        platform::AnimatorLayer& layer = controller->layers.emplace_back();
        // The clip below is named "Pop" like the second state, and the presenter finds the state
        // to play by that name. "Idle" gives the animator another state to start in.
        layer.states.emplace_back().name = "Idle";
        layer.states.emplace_back().name = "Pop";
        animator = &object.AddComponent<platform::Animator>();
        animator->SetController(controller);
        presenter = &object.AddComponent<PlayAnimationAndEventPresenter>();
        presenter->animator = animator;
        presenter->animationClip = std::make_shared<platform::AnimationClip>("Pop", 1.0f);
        // Half of the 1 s clip, so the event is due after 0.5 s, about 30 steps.
        presenter->animationLengthPercentage = 0.5f;
        presenter->executeOnAnimationEnd.AddListener([this] { ++ended; });
    }

    platform::Animator* animator = nullptr;
    PlayAnimationAndEventPresenter* presenter = nullptr;
    int ended = 0;
};

TEST_F(AnimationPresenterTest, PlaysTheClipsStateAndFiresAfterTheShareOfItsLength) {
    presenter->PlayAnimationClipAndExecuteEvent();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pop"));
    Step(29);
    EXPECT_EQ(ended, 0);
    Step(2);
    EXPECT_EQ(ended, 1);
    // Running well past the end of the clip must not raise the event again.
    Step(60);
    EXPECT_EQ(ended, 1);
}

TEST_F(AnimationPresenterTest, NothingFiresOnceThePresenterIsGoneOrWhenItCannotPlay) {
    presenter->PlayAnimationClipAndExecuteEvent();
    // Destroyed while the event is still pending. The fixture's pointer is dangling from here on,
    // so the rest of the test uses a presenter of its own.
    platform::Object::DestroyImmediate(presenter);
    Step(60);
    EXPECT_EQ(ended, 0);

    // It has neither an animator nor a clip. Playing must log an error and raise no event, rather
    // than crash.
    PlayAnimationAndEventPresenter& bare = platform::GameObject::Create("Bare").AddComponent<PlayAnimationAndEventPresenter>();
    bare.executeOnAnimationEnd.AddListener([this] { ++ended; });
    bare.PlayAnimationClipAndExecuteEvent();
    Step(60);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "there is no animator"));
}

}  // namespace
}  // namespace uiframework
