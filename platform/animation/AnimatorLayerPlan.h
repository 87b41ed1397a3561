#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"

namespace platform {

struct PlannedCondition {
    size_t parameter;  // index into the controller's parameters
    AnimatorConditionMode mode;
    float threshold;
};

struct PlannedTransition {
    int from;  // -1: any state
    int to;
    std::vector<PlannedCondition> conditions;
    bool hasExitTime;
    float exitTime;
};

// One controller layer with its names resolved to indexes. A transition that names an unknown state
// or parameter, tests a parameter in a way its type does not allow, or has neither a condition nor an
// exit time is dropped with a warning that starts with `owner`; so is a state's speed or length that is
// not a finite number (speed 0, length 0 are used instead).
class AnimatorLayerPlan {
public:
    AnimatorLayerPlan(const AnimatorLayer& layer, const std::vector<AnimatorParameter>& parameters, const std::string& owner);

    const AnimatorLayer& Layer() const { return *layer_; }
    // -1 for a layer without states.
    int DefaultState() const { return defaultState_; }
    // The first state of that name, or -1.
    int FindState(std::string_view name) const;
    const std::vector<PlannedTransition>& Transitions() const { return transitions_; }

    // Seconds at speed 1: the motion's length when the state has one.
    float Length(int state) const;
    float Speed(int state) const;
    bool Loops(int state) const;

private:
    // Nothing (with a warning) for a transition that must be dropped.
    std::optional<PlannedTransition> Plan(const AnimatorTransition& transition, const std::vector<AnimatorParameter>& parameters,
                                          const std::string& where) const;

    const AnimatorLayer* layer_;
    int defaultState_ = -1;
    std::vector<PlannedTransition> transitions_;
};

}  // namespace platform
