/*
 * Builds two animator controllers entirely in code, clips included. The character's switches
 * between three pose states by triggers; the lives indicator's has one state for each number of
 * hearts and follows an integer. Clips find what they move by child name, so the object holding
 * the animator needs children named "Pose", or "Heart1" to "Heart3".
 */
#include "games/giftaroo/GiftarooAnimations.h"

#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimatorController.h"

namespace games::giftaroo {
namespace {

using platform::AnimatedProperty;
using platform::AnimationCurve;

constexpr const char* kPose = "Pose";
constexpr float kHopTime = 0.4f;
constexpr float kFallTime = 0.6f;
// There is one stage more than this, for no hearts left. The scene must build this many heart
// children.
constexpr int kHearts = 3;

// A one-second loop that squashes the height to 97% halfway through. The constant curves matter:
// all three pose clips key the same three properties, so no height or lean from a hop or a fall is
// left over in the next state.
std::shared_ptr<platform::AnimationClip> IdleClip() {
    auto clip = std::make_shared<platform::AnimationClip>("idle", 1.0f, true);
    clip->SetCurve(kPose, AnimatedProperty::LocalPositionY, AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    clip->SetCurve(kPose, AnimatedProperty::LocalEulerAnglesZ, AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    clip->SetCurve(kPose, AnimatedProperty::LocalScaleY, AnimationCurve({{0.0f, 1.0f}, {0.5f, 0.97f}, {1.0f, 1.0f}}));
    return clip;
}

// A hop: up and down with a little lean forward.
std::shared_ptr<platform::AnimationClip> RunningClip() {
    auto clip = std::make_shared<platform::AnimationClip>("running", kHopTime, true);
    // The top of the hop, 0.35 up, comes at half of kHopTime, 0.2 s. The first and last keys are
    // equal, so the loop repeats without a jump.
    clip->SetCurve(kPose, AnimatedProperty::LocalPositionY, AnimationCurve({{0.0f, 0.0f}, {kHopTime / 2.0f, 0.35f}, {kHopTime, 0.0f}}));
    clip->SetCurve(kPose, AnimatedProperty::LocalEulerAnglesZ, AnimationCurve({{0.0f, 0.0f}, {kHopTime / 2.0f, 6.0f}, {kHopTime, 0.0f}}));
    clip->SetCurve(kPose, AnimatedProperty::LocalScaleY, AnimationCurve::Constant(0.0f, kHopTime, 1.0f));
    return clip;
}

// Tips over onto its back.
std::shared_ptr<platform::AnimationClip> LosingClip() {
    auto clip = std::make_shared<platform::AnimationClip>("losing", kFallTime);
    // The pose ends 0.3 lower and turned by 80 degrees.
    clip->SetCurve(kPose, AnimatedProperty::LocalPositionY, AnimationCurve::EaseInOut(0.0f, 0.0f, kFallTime, -0.3f));
    clip->SetCurve(kPose, AnimatedProperty::LocalEulerAnglesZ, AnimationCurve::EaseInOut(0.0f, 0.0f, kFallTime, 80.0f));
    clip->SetCurve(kPose, AnimatedProperty::LocalScaleY, AnimationCurve::Constant(0.0f, kFallTime, 1.0f));
    return clip;
}

platform::AnimatorState State(const std::string& name, std::shared_ptr<platform::AnimationClip> motion) {
    platform::AnimatorState state;
    state.name = name;
    // Read before the next line moves the pointer out and leaves motion null.
    state.loop = motion->loop;
    state.motion = std::move(motion);
    return state;
}

platform::AnimatorTransition OnTrigger(std::string from, std::string to, std::string trigger) {
    return {.from = std::move(from), .to = std::move(to), .conditions = {{.parameter = std::move(trigger)}}};
}

std::string StageName(int stage) { return "Stage" + std::to_string(stage); }

// Heart i of kHearts shows while fewer than kHearts + 1 - i lives are lost.
std::shared_ptr<platform::AnimationClip> StageClip(int stage) {
    // A stage is a still picture, so its clip has no length and each curve holds a single value.
    auto clip = std::make_shared<platform::AnimationClip>(StageName(stage), 0.0f);
    for (int heart = 1; heart <= kHearts; ++heart) {
        // For stage 2 the limit is 3 + 1 - 2 = 2, so hearts 1 and 2 show and heart 3 is hidden; at
        // stage 4 it is 0 and none show.
        const float shown = heart <= kHearts + 1 - stage ? 1.0f : 0.0f;
        clip->SetCurve("Heart" + std::to_string(heart), AnimatedProperty::GameObjectActive, AnimationCurve::Constant(0.0f, 0.0f, shown));
    }
    return clip;
}

}  // namespace

std::shared_ptr<platform::AnimatorController> MakeCharacterController() {
    auto controller = std::make_shared<platform::AnimatorController>("GiftarooCharacter");
    for (const char* trigger : {"idle", "running", "losing"}) {
        controller->parameters.push_back({.name = trigger, .type = platform::AnimatorParameterType::Trigger});
    }
    platform::AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {State("Idle", IdleClip()), State("Running", RunningClip()), State("Losing", LosingClip())};
    // "Losing" is left only by the "idle" trigger; "running" has no transition out of it, so a
    // fallen character must go back to idle before it can hop again.
    layer.transitions = {OnTrigger("Idle", "Running", "running"), OnTrigger("Running", "Idle", "idle"),
                         OnTrigger("Idle", "Losing", "losing"), OnTrigger("Running", "Losing", "losing"),
                         OnTrigger("Losing", "Idle", "idle")};
    controller->layers.push_back(std::move(layer));
    return controller;
}

std::shared_ptr<platform::AnimatorController> MakeLivesController() {
    auto controller = std::make_shared<platform::AnimatorController>("GiftarooLives");
    controller->parameters.push_back({.name = "Stage", .type = platform::AnimatorParameterType::Int, .defaultInt = 1});
    platform::AnimatorLayer layer;
    layer.name = "Base";
    for (int stage = 1; stage <= kHearts + 1; ++stage) layer.states.push_back(State(StageName(stage), StageClip(stage)));
    // One transition for each ordered pair of stages, 4 * 3 = 12, so the indicator can go straight
    // from stage 4 back to 1. A state gets none to itself, since that condition would hold for as
    // long as the state is active.
    for (int from = 1; from <= kHearts + 1; ++from) {
        for (int to = 1; to <= kHearts + 1; ++to) {
            if (from == to) continue;
            layer.transitions.push_back(
                {.from = StageName(from),
                 .to = StageName(to),
                 .conditions = {
                     {.parameter = "Stage", .mode = platform::AnimatorConditionMode::Equals, .threshold = static_cast<float>(to)}}});
        }
    }
    controller->layers.push_back(std::move(layer));
    return controller;
}

}  // namespace games::giftaroo
