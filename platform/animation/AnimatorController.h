#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/assets/Asset.h"

namespace platform {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// From a state ("" for any state) to a state when every condition holds and, with an exit time, once
// the source state's normalized time has reached it. Transitions are instant.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds at speed 1; the motion's length when a motion is given
    float speed = 1.0f;
    bool loop = false;
    std::shared_ptr<AnimationClip> motion;  // sampled onto the animator's object tree; may be none
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;  // "" for the first state
    std::vector<AnimatorTransition> transitions;
};

// The state machine an animator runs: shared data, read-only while animators use it.
class AnimatorController : public Asset {
public:
    using Asset::Asset;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

}  // namespace platform
