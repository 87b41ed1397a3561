#include "games/voxel/npc/NPCAnimations.h"

#include <initializer_list>
#include <utility>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimatorController.h"

namespace games::voxel {

namespace {

using platform::AnimatedProperty;
using platform::AnimationCurve;

// A smooth curve through the values at even steps over `length` seconds (flat at each key).
AnimationCurve Through(float length, std::initializer_list<float> values) {
    std::vector<platform::Keyframe> keys;
    const float step = values.size() > 1 ? length / static_cast<float>(values.size() - 1) : 0.0f;
    float time = 0.0f;
    for (const float value : values) {
        keys.push_back({time, value, 0.0f, 0.0f});
        time += step;
    }
    return AnimationCurve(std::move(keys));
}

// One pose cycle: how far the legs swing (their two pairs in opposite phase), how the body bobs and the
// head tilts. Every clip drives the same properties, so a state change leaves nothing from the last one.
struct Motion {
    const char* name;
    float length;
    float swing;    // degrees
    float bob;      // body lift at each footfall
    float headDip;  // degrees, down
    float spread;   // degrees the legs stand open (a fall)
};

std::shared_ptr<platform::AnimationClip> MakeClip(const NPCAnimations::Rig& rig, const Motion& motion) {
    auto clip = std::make_shared<platform::AnimationClip>(motion.name, motion.length, true);
    const float l = motion.length;
    for (const NPCAnimations::Leg& leg : rig.legs) {
        const float swing = leg.leading ? motion.swing : -motion.swing;
        const float open = leg.leading ? motion.spread : -motion.spread;
        clip->SetCurve(leg.path, AnimatedProperty::LocalEulerAnglesX, Through(l, {open, open + swing, open, open - swing, open}));
    }
    const float y = rig.bodyHeight;
    clip->SetCurve(rig.bodyPath, AnimatedProperty::LocalPositionY, Through(l, {y, y + motion.bob, y, y + motion.bob, y}));
    clip->SetCurve(rig.headPath, AnimatedProperty::LocalEulerAnglesX, Through(l, {0.0f, 0.0f, motion.headDip, motion.headDip, 0.0f}));
    return clip;
}

}  // namespace

std::shared_ptr<platform::AnimatorController> NPCAnimations::MakeController(const Rig& rig) {
    const Motion motions[] = {{kIdle, 4.0f, 0.0f, 0.0f, 25.0f, 0.0f},
                              {kWalk, 0.8f, rig.stride, 0.03f, 5.0f, 0.0f},
                              {kRun, 0.4f, rig.stride * 1.6f, 0.08f, 10.0f, 0.0f},
                              {kFall, 1.0f, 0.0f, 0.0f, -15.0f, 30.0f}};
    auto controller = std::make_shared<platform::AnimatorController>("NPC");
    platform::AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.defaultState = kIdle;
    for (const Motion& motion : motions) {
        controller->parameters.push_back({motion.name, platform::AnimatorParameterType::Trigger});
        platform::AnimatorState state;
        state.name = motion.name;
        state.loop = true;
        state.motion = MakeClip(rig, motion);
        layer.states.push_back(std::move(state));
    }
    // From every state to each other one: a state is not entered again by its own trigger.
    for (const Motion& from : motions) {
        for (const Motion& to : motions) {
            if (&from == &to) continue;
            layer.transitions.push_back({from.name, to.name, {{to.name, platform::AnimatorConditionMode::If, 0.0f}}});
        }
    }
    controller->layers.push_back(std::move(layer));
    return controller;
}

}  // namespace games::voxel
