/*
 * Runs the layers of a controller and calls the behaviours of the states they leave and enter.
 * SetController builds a plan and a start state per layer; Advance then moves each layer's time,
 * looks for a transition, fires it through ChangeState and RunHooks, and samples the motion. Hooks
 * are foreign code that may disable, destroy or re-control the animator, so each run carries a
 * guard and a reference that keeps the controller alive. A false result from the hook path means
 * the caller must return without touching members.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <typeinfo>
#include <utility>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorLayerPlan.h"
#include "platform/core/EngineServices.h"
#include "platform/core/SteppedList.h"
#include "platform/di/TypeName.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform {
namespace {

const char* TypeLabel(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "unknown";
}

}  // namespace

struct Animator::LayerState {
    AnimatorLayerPlan plan;
    int state = -1;  // -1: the layer has no states
    float time = 0.0f;

    // Time is not wrapped, so this counts past 1: 3 seconds into a 2 second state reads 1.5. An
    // exit time above 1 can therefore wait for a later loop.
    float NormalizedTime() const {
        const float length = plan.Length(state);
        return length > 0.0f ? time / length : 1.0f;  // a state without duration is complete at once
    }
};

// Defined here, like the destructor, because LayerState is incomplete in the header and the vector
// of layers needs the full type.
Animator::Animator() = default;

Animator::~Animator() {
    // TryCurrent may give null, in which case there is no step list to leave.
    if (EngineServices* engine = EngineServices::TryCurrent()) engine->AnimationStep().Remove(*this);
}

// --- hooks

void Animator::Awake() {
    // A controller set before this point has its layers built, but its enter hooks wait until now.
    awake_ = true;
    if (controller_) EnterCurrentStates();
}

void Animator::OnEnable() { EngineServices::Current().AnimationStep().Add(*this); }

void Animator::OnDisable() { EngineServices::Current().AnimationStep().Remove(*this); }

// --- operations

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    // Comes first so that a run in progress, for example when a hook calls this, sees a changed
    // generation and stops before it uses the rebuilt layers.
    ++generation_;
    controller_ = std::move(controller);
    BuildLayers();
    if (awake_ && controller_) EnterCurrentStates();
}

void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* value = Lookup(name, "SetTrigger", {AnimatorParameterType::Trigger})) value->flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* value = Lookup(name, "ResetTrigger", {AnimatorParameterType::Trigger})) value->flag = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* stored = Lookup(name, "SetBool", {AnimatorParameterType::Bool})) stored->flag = value;
}

bool Animator::GetBool(std::string_view name) const {
    const ParameterValue* value = Lookup(name, "GetBool", {AnimatorParameterType::Bool, AnimatorParameterType::Trigger});
    return value && value->flag;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* stored = Lookup(name, "SetInteger", {AnimatorParameterType::Int})) stored->integer = value;
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* value = Lookup(name, "GetInteger", {AnimatorParameterType::Int});
    return value ? value->integer : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    // NaN would make every ordered or equality comparison in Holds false. Infinity is let through,
    // as it still compares in a defined way.
    if (std::isnan(value)) {
        EngineLog::Warning(Owner() + ": SetFloat('" + std::string(name) + "'): the value is not a number; nothing changed");
        return;
    }
    if (ParameterValue* stored = Lookup(name, "SetFloat", {AnimatorParameterType::Float})) stored->number = value;
}

float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* value = Lookup(name, "GetFloat", {AnimatorParameterType::Float});
    return value ? value->number : 0.0f;
}

const std::vector<AnimatorParameter>& Animator::Parameters() const {
    // Static, so that the returned reference stays valid when there is no controller.
    static const std::vector<AnimatorParameter> none;
    return controller_ ? controller_->parameters : none;
}

int Animator::LayerCount() const { return static_cast<int>(layers_.size()); }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= LayerCount()) {
        EngineLog::Warning(Owner() + ": GetCurrentAnimatorStateInfo: there is no layer " + std::to_string(layerIndex) +
                           " (the animator has " + std::to_string(LayerCount()) + ")");
        return {};
    }
    const LayerState& layer = layers_[static_cast<size_t>(layerIndex)];
    return layer.state < 0 ? AnimatorStateInfo{} : Info(layer);
}

void Animator::Play(std::string_view stateName, int layerIndex, float normalizedTime) {
    const std::string call = Owner() + ": Play('" + std::string(stateName) + "'): ";
    if (!controller_) {
        EngineLog::Warning(call + "the animator has no controller");
        return;
    }
    if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) {
        EngineLog::Warning(call + "the normalized time must be a finite number, 0 or more");
        return;
    }
    if (layerIndex < -1 || layerIndex >= LayerCount()) {
        EngineLog::Warning(call + "there is no layer " + std::to_string(layerIndex));
        return;
    }
    // The range [first, end) covers every layer for -1 and a single one otherwise: layer 1 gives
    // [1, 2).
    const size_t first = layerIndex < 0 ? 0 : static_cast<size_t>(layerIndex);
    const size_t end = layerIndex < 0 ? layers_.size() : first + 1;
    for (size_t i = first; i < end; ++i) {
        const int state = layers_[i].plan.FindState(stateName);
        if (state < 0) continue;
        const std::shared_ptr<AnimatorController> keep = controller_;  // a hook may replace it
        // Converts to seconds: 0.5 in a 4 second state starts at 2. The current state is not
        // compared, so playing it again runs its exit and enter hooks and restarts it.
        ChangeState(i, state, normalizedTime * layers_[i].plan.Length(state), MakeGuard());
        return;
    }
    EngineLog::Warning(call + (layerIndex < 0 ? "no layer has that state" : "the layer has no such state"));
}

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    const float step = deltaTime * speed;
    // An infinite or NaN step would spoil the stored layer times for good, so none is touched. The
    // flag is not cleared again, which limits the warning to one per animator.
    if (!std::isfinite(step)) {
        if (!warnedStep_) EngineLog::Warning(Owner() + ": the frame time times the speed is not a finite number; the animator holds still");
        warnedStep_ = true;
        return;
    }
    const std::shared_ptr<AnimatorController> keep = controller_;  // a hook may replace it
    const RunGuard guard = MakeGuard();
    for (size_t i = 0; i < layers_.size(); ++i) {
        LayerState& layer = layers_[i];
        if (layer.state < 0) continue;
        // A state running backwards holds at 0, while forward time has no upper limit here;
        // SampleMotion fits it to the clip.
        layer.time = std::max(0.0f, layer.time + step * layer.plan.Speed(layer.state));
        // Checked after the time has moved, so an exit time reached in this step fires in this
        // step. The new state starts at 0 and is sampled at once; time beyond the exit point is
        // not carried over. With an exit at 1 second, going from 0.95 to 1.05 drops the 0.05.
        const int transition = FindTransition(layer);
        if (transition >= 0 && !FireTransition(i, static_cast<size_t>(transition), guard)) return;
        SampleMotion(layers_[i]);
    }
}

// --- internals

std::string Animator::Owner() const { return "Animator on '" + GetGameObject().Name() + "'"; }

// Records whether the animator was active at the start, so that a run begun on an inactive one,
// such as a Play call, is not cut short for being inactive. Only a change from active to inactive
// ends it.
Animator::RunGuard Animator::MakeGuard() const { return {Life(), generation_, IsActiveAndEnabled()}; }

bool Animator::StillRunning(const RunGuard& guard) const {
    return generation_ == guard.generation && (!guard.wasActive || IsActiveAndEnabled());
}

void Animator::BuildLayers() {
    layers_.clear();
    values_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& parameter : controller_->parameters) {
        // values_ runs parallel to the controller's parameters: the same index serves both, in
        // Lookup and in the planned conditions. A trigger starts unset even if its defaultBool is
        // true.
        values_.push_back(
            {parameter.type == AnimatorParameterType::Bool && parameter.defaultBool, parameter.defaultInt, parameter.defaultFloat});
    }
    const std::string owner = Owner();
    for (const AnimatorLayer& layer : controller_->layers) {
        AnimatorLayerPlan plan(layer, controller_->parameters, owner);
        // Read before the plan is moved from on the next line.
        const int state = plan.DefaultState();
        layers_.push_back({std::move(plan), state, 0.0f});
    }
}

const Animator::ParameterValue* Animator::Lookup(std::string_view name, const char* operation,
                                                 std::initializer_list<AnimatorParameterType> accepted) const {
    const std::vector<AnimatorParameter>& parameters = Parameters();
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name != name) continue;
        // The first parameter with the name decides; a later one of the same name is not tried,
        // even if its type would fit. The pointer returned is good until BuildLayers next refills
        // values_.
        if (std::find(accepted.begin(), accepted.end(), parameters[i].type) != accepted.end()) return &values_[i];
        EngineLog::Warning(Owner() + ": " + operation + "('" + std::string(name) + "'): the parameter is a " +
                           TypeLabel(parameters[i].type) + "; nothing changed");
        return nullptr;
    }
    EngineLog::Warning(Owner() + ": " + operation + "('" + std::string(name) + "'): there is no such parameter");
    return nullptr;
}

Animator::ParameterValue* Animator::Lookup(std::string_view name, const char* operation,
                                           std::initializer_list<AnimatorParameterType> accepted) {
    // Casting const away is valid because this overload runs on a non-const animator, whose
    // values_ are not const either.
    return const_cast<ParameterValue*>(std::as_const(*this).Lookup(name, operation, accepted));
}

bool Animator::Holds(const PlannedTransition& transition) const {
    // All conditions must hold, and an empty list counts as holding, so a transition can depend on
    // its exit time alone. If and IfNot read the flag; the other modes compare the number with the
    // threshold.
    for (const PlannedCondition& condition : transition.conditions) {
        const ParameterValue& value = values_[condition.parameter];
        const float number = controller_->parameters[condition.parameter].type == AnimatorParameterType::Int
                                 ? static_cast<float>(value.integer)
                                 : value.number;
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = value.flag;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !value.flag;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == condition.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != condition.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

int Animator::FindTransition(const LayerState& layer) const {
    const std::vector<PlannedTransition>& transitions = layer.plan.Transitions();
    // The order in the plan is the priority: the first match wins. A negative from marks a
    // transition from any state.
    for (size_t i = 0; i < transitions.size(); ++i) {
        const PlannedTransition& transition = transitions[i];
        // A transition from any state never re-enters the state the layer is in.
        const bool applies = transition.from < 0 ? transition.to != layer.state : transition.from == layer.state;
        if (!applies) continue;
        // An exit time of 0.75 in a 2 second state blocks the transition until 1.5 seconds.
        if (transition.hasExitTime && layer.NormalizedTime() < transition.exitTime) continue;
        if (Holds(transition)) return static_cast<int>(i);
    }
    return -1;
}

AnimatorStateInfo Animator::Info(const LayerState& layer) const {
    // Needs a layer with a state; callers rule out -1 before the index is cast to an unsigned
    // type.
    const AnimatorState& state = layer.plan.Layer().states[static_cast<size_t>(layer.state)];
    return {state.name, layer.plan.Length(layer.state), layer.NormalizedTime(), layer.plan.Speed(layer.state),
            layer.plan.Loops(layer.state)};
}

void Animator::EnterCurrentStates() {
    const std::shared_ptr<AnimatorController> keep = controller_;  // a hook may replace it
    const RunGuard guard = MakeGuard();
    for (size_t i = 0; i < layers_.size(); ++i) {
        // Layers are entered in index order, and when a hook ends the run the later ones are not
        // entered by this call.
        if (layers_[i].state >= 0 && !RunHooks(i, true, guard)) return;
    }
}

bool Animator::FireTransition(size_t layerIndex, size_t transitionIndex, const RunGuard& guard) {
    const PlannedTransition& transition = layers_[layerIndex].plan.Transitions()[transitionIndex];
    // Triggers are cleared before the hooks run, so one that a hook sets again survives. Only
    // those named by the fired transition are cleared, whatever the condition's mode. Layers later
    // in the same step already see them unset.
    for (const PlannedCondition& condition : transition.conditions) {
        if (controller_->parameters[condition.parameter].type == AnimatorParameterType::Trigger) values_[condition.parameter].flag = false;
    }
    return ChangeState(layerIndex, transition.to, 0.0f, guard);
}

bool Animator::ChangeState(size_t layerIndex, int stateIndex, float time, const RunGuard& guard) {
    // Exit hooks run while the layer still holds the old state and time, and enter hooks after
    // both are replaced. If an exit hook ends the run, the layer is not changed here.
    if (!RunHooks(layerIndex, false, guard)) return false;
    LayerState& layer = layers_[layerIndex];
    layer.state = stateIndex;
    layer.time = time;
    return RunHooks(layerIndex, true, guard);
}

bool Animator::RunHooks(size_t layerIndex, bool entering, const RunGuard& guard) {
    const LayerState& layer = layers_[layerIndex];
    // The controller outlives this call (the caller keeps it), so its state stays readable.
    const AnimatorState& state = layer.plan.Layer().states[static_cast<size_t>(layer.state)];
    // Taken once before the loop, because a hook may rebuild layers_ and leave the layer reference
    // dangling. Each behaviour gets this same snapshot.
    const AnimatorStateInfo info = Info(layer);
    const int index = static_cast<int>(layerIndex);
    for (const std::shared_ptr<StateMachineBehaviour>& behaviour : state.behaviours) {
        if (!behaviour) continue;
        try {
            if (entering) {
                behaviour->OnStateEnter(*this, info, index);
            } else {
                behaviour->OnStateExit(*this, info, index);
            }
        } catch (...) {
            // A throwing hook is logged and the loop goes on, so one failing behaviour stops
            // neither the others nor the state change.
            EngineLog::Error("Exception in " + DemangleTypeName(typeid(*behaviour).name()) + (entering ? ".OnStateEnter" : ".OnStateExit") +
                             " of the animator state '" + info.name + "': " + DescribeError(std::current_exception()));
        }
        // The life flag must be tested first: StillRunning reads members, which are gone once a
        // hook has destroyed the animator. The guard shares ownership of the flag, so it can still
        // be read then.
        if (!guard.life->alive || !StillRunning(guard)) return false;  // nothing of a destroyed animator is read
    }
    return true;
}

void Animator::SampleMotion(const LayerState& layer) {
    const AnimatorState& state = layer.plan.Layer().states[static_cast<size_t>(layer.state)];
    if (!state.motion) return;
    // Five seconds into a 2 second clip samples second 1 when the state loops and second 2 when it
    // does not.
    state.motion->Sample(GetGameObject(), state.motion->WrapTime(layer.time, layer.plan.Loops(layer.state)));
}

}  // namespace platform
