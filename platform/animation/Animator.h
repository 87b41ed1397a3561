#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Component.h"
#include "platform/core/FrameStepped.h"

namespace platform {

struct PlannedTransition;

// Runs an animator controller: parameters, one current state per layer, transitions checked each
// animation step (after Update and the routines, before LateUpdate) with the scaled frame time
// times `speed`. A trigger stays set until a transition consumes it or it is reset. Unknown
// parameter or state names, and a parameter used as another type, are refused with a warning
// (GetBool also reads a trigger). A state's motion, when it has one, gives its length, makes it loop
// when either the state or the clip loops, and is sampled onto the animator's object every step.
// A state without length reads as complete (normalized time 1) from the start.
// A behaviour hook may disable, destroy or re-control the animator: the step then ends at once.
class Animator : public Component, public FrameStepped {
public:
    Animator();
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }
    // Resets parameters to their defaults and every layer to its default state (entered, hooks run).
    void SetController(std::shared_ptr<AnimatorController> controller);

    float speed = 1.0f;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // The controller's parameters (none without a controller).
    const std::vector<AnimatorParameter>& Parameters() const;

    int LayerCount() const;
    // An empty snapshot for a layer outside the controller (with a warning).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // Enters the state at once at normalizedTime; -1 for the layer means the first layer holding it.
    void Play(std::string_view stateName, int layerIndex = -1, float normalizedTime = 0.0f);

    // The animation step: each layer's time advances by deltaTime × speed × its state's speed, then
    // the first transition that holds fires (at most one per layer), then the motion is sampled.
    void Advance(float deltaTime) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState;
    struct ParameterValue {
        bool flag = false;  // bool and trigger
        int integer = 0;
        float number = 0.0f;
    };
    // What a hook may have ended: taken before the hooks run, checked after each one.
    struct RunGuard {
        std::shared_ptr<ObjectLife> life;
        unsigned generation;
        bool wasActive;
    };

    std::string Owner() const;
    RunGuard MakeGuard() const;
    // Only for an animator still alive: neither disabled nor given another controller since the guard.
    bool StillRunning(const RunGuard& guard) const;

    void BuildLayers();
    // The value of a parameter of one of the accepted types; null (with a warning) otherwise.
    const ParameterValue* Lookup(std::string_view name, const char* operation, std::initializer_list<AnimatorParameterType> accepted) const;
    ParameterValue* Lookup(std::string_view name, const char* operation, std::initializer_list<AnimatorParameterType> accepted);
    bool Holds(const PlannedTransition& transition) const;
    int FindTransition(const LayerState& layer) const;
    AnimatorStateInfo Info(const LayerState& layer) const;

    void EnterCurrentStates();
    // Each returns false when a hook ended the animator's run.
    bool FireTransition(size_t layerIndex, size_t transitionIndex, const RunGuard& guard);
    bool ChangeState(size_t layerIndex, int stateIndex, float time, const RunGuard& guard);
    bool RunHooks(size_t layerIndex, bool entering, const RunGuard& guard);
    void SampleMotion(const LayerState& layer);

    std::shared_ptr<AnimatorController> controller_;
    std::vector<LayerState> layers_;
    std::vector<ParameterValue> values_;
    unsigned generation_ = 0;  // bumped by SetController
    bool awake_ = false;
    bool warnedStep_ = false;
};

}  // namespace platform
