/*
 * Turns a layer's name references into vector indexes once, so that running the layer needs no
 * name comparisons. The constructor checks the states, settles the default state, then passes each
 * transition through Plan and keeps those that come back. The plan holds a pointer to the layer,
 * not a copy: the layer must outlive it, and its states must keep their order for the indexes to
 * stay right. Bad speeds and lengths are warned about during construction but replaced on reading,
 * in Speed and Length.
 */
#include "platform/animation/AnimatorLayerPlan.h"

#include <cmath>

#include "platform/animation/AnimationClip.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

bool IsFlagMode(AnimatorConditionMode mode) { return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot; }

bool IsFlagType(AnimatorParameterType type) { return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger; }

// Catches values cast from outside the enumeration; it relies on the valid modes lying between If
// and NotEqual.
bool IsKnownMode(AnimatorConditionMode mode) { return mode >= AnimatorConditionMode::If && mode <= AnimatorConditionMode::NotEqual; }

// The first match wins, so a later parameter with a repeated name cannot be reached by a
// condition.
int FindParameter(const std::vector<AnimatorParameter>& parameters, const std::string& name) {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

AnimatorLayerPlan::AnimatorLayerPlan(const AnimatorLayer& layer, const std::vector<AnimatorParameter>& parameters, const std::string& owner)
    : layer_(&layer) {
    const std::string where = owner + ", layer '" + layer.name + "': ";
    // Returning here leaves defaultState_ at -1 and the transitions empty; the fallback to the
    // first state below needs at least one state.
    if (layer.states.empty()) {
        EngineLog::Warning(where + "the layer has no states; it does nothing");
        return;
    }
    for (const AnimatorState& state : layer.states) {
        if (!std::isfinite(state.speed))
            EngineLog::Warning(where + "the state '" + state.name + "' has a speed that is not a finite number; 0 is used");
        // A state with a motion takes its length from the clip, so its own length field is not
        // checked.
        if (!state.motion && !(std::isfinite(state.length) && state.length >= 0.0f)) {
            EngineLog::Warning(where + "the state '" + state.name + "' has a length that is negative or not a finite number; 0 is used");
        }
    }
    // An unnamed default means the first state and gives no warning.
    defaultState_ = layer.defaultState.empty() ? 0 : FindState(layer.defaultState);
    if (defaultState_ < 0) {
        EngineLog::Warning(where + "the default state '" + layer.defaultState + "' does not exist; the first state '" +
                           layer.states.front().name + "' is used");
        defaultState_ = 0;
    }
    for (const AnimatorTransition& transition : layer.transitions) {
        if (auto planned = Plan(transition, parameters, where)) transitions_.push_back(std::move(*planned));
    }
}

int AnimatorLayerPlan::FindState(std::string_view name) const {
    for (size_t i = 0; i < layer_->states.size(); ++i) {
        if (layer_->states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The index must be a valid state index: nothing checks it here, and the -1 of a failed look-up
// would land outside the vector. The same holds for Speed and Loops.
float AnimatorLayerPlan::Length(int state) const {
    const AnimatorState& s = layer_->states[static_cast<size_t>(state)];
    if (s.motion) return s.motion->Length();
    return std::isfinite(s.length) && s.length >= 0.0f ? s.length : 0.0f;
}

// Negative speeds pass through unchanged; infinities and NaN become 0.
float AnimatorLayerPlan::Speed(int state) const {
    const float speed = layer_->states[static_cast<size_t>(state)].speed;
    return std::isfinite(speed) ? speed : 0.0f;
}

bool AnimatorLayerPlan::Loops(int state) const {
    const AnimatorState& s = layer_->states[static_cast<size_t>(state)];
    return s.loop || (s.motion && s.motion->loop);
}

std::optional<PlannedTransition> AnimatorLayerPlan::Plan(const AnimatorTransition& transition,
                                                         const std::vector<AnimatorParameter>& parameters, const std::string& where) const {
    PlannedTransition planned;
    const std::string what =
        where + "the transition from '" + (transition.from.empty() ? "any state" : transition.from) + "' to '" + transition.to + "' ";
    // An empty source gives -1 on purpose, meaning any state, so the check below treats -1 as an
    // error only when a source was named.
    planned.from = transition.from.empty() ? -1 : FindState(transition.from);
    planned.to = FindState(transition.to);
    if ((!transition.from.empty() && planned.from < 0) || planned.to < 0) {
        EngineLog::Warning(what + "names a state the layer does not have; it is ignored");
        return std::nullopt;
    }
    if (transition.conditions.empty() && !transition.hasExitTime) {
        EngineLog::Warning(what + "has neither a condition nor an exit time; it is ignored");
        return std::nullopt;
    }
    if (transition.hasExitTime && !std::isfinite(transition.exitTime)) {
        EngineLog::Warning(what + "has an exit time that is not a finite number; it is ignored");
        return std::nullopt;
    }
    planned.hasExitTime = transition.hasExitTime;
    // Copied even when hasExitTime is false; in that case it was not checked and may be NaN.
    planned.exitTime = transition.exitTime;
    for (const AnimatorCondition& condition : transition.conditions) {
        // One bad condition drops the whole transition. Skipping just that condition would let the
        // transition fire on fewer tests than it lists.
        const int parameter = FindParameter(parameters, condition.parameter);
        if (parameter < 0) {
            EngineLog::Warning(what + "tests the unknown parameter '" + condition.parameter + "'; it is ignored");
            return std::nullopt;
        }
        const AnimatorParameterType type = parameters[static_cast<size_t>(parameter)].type;
        // Flag modes pair with Bool and Trigger, the other modes with the remaining types. If on a
        // Bool gives true != true and passes; If on a type that is not a flag gives true != false
        // and is dropped. A NaN threshold is refused even for flag modes, while an infinite one
        // passes.
        if (!IsKnownMode(condition.mode) || IsFlagMode(condition.mode) != IsFlagType(type) || std::isnan(condition.threshold)) {
            EngineLog::Warning(what + "tests the parameter '" + condition.parameter + "' in a way its type does not allow; it is ignored");
            return std::nullopt;
        }
        planned.conditions.push_back({static_cast<size_t>(parameter), condition.mode, condition.threshold});
    }
    return planned;
}

}  // namespace platform
