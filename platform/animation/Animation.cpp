/*
 * Keeps a list of named states and lets the engine's animation step drive them. Enabling registers
 * the component with that step, and disabling or destruction removes it. Play rewinds all states
 * and starts one; from then on Advance moves it forward frame by frame until it is stopped or
 * reaches its end.
 */
#include "platform/animation/Animation.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/EngineServices.h"
#include "platform/core/SteppedList.h"
#include "platform/util/EngineLog.h"

namespace platform {

Animation::~Animation() {
    // The engine services may be absent when a component is destroyed, so this asks with
    // TryCurrent and checks for null, where the enable and disable hooks use Current.
    if (EngineServices* engine = EngineServices::TryCurrent()) engine->AnimationStep().Remove(*this);
}

// --- hooks

void Animation::Start() {
    // Testing the clip first keeps a component without a default clip from logging Play's warning
    // at start.
    if (playAutomatically && clip) Play();
}

void Animation::OnEnable() { EngineServices::Current().AnimationStep().Add(*this); }

void Animation::OnDisable() { EngineServices::Current().AnimationStep().Remove(*this); }

// --- operations

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, std::string name) {
    if (!newClip || name.empty()) {
        EngineLog::Warning("Animation on '" + GetGameObject().Name() + "': AddClip needs a clip and a name; nothing was added");
        return;
    }
    // Names stay unique because an existing state is reused, so Find's first match is the only one
    // and references from GetState still point at the same state.
    if (AnimationState* state = Find(name)) {
        state->Replace(std::move(newClip));
        return;
    }
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(newClip)));
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    const AnimationState* state = Find(name);
    return state ? state->Clip() : nullptr;
}

bool Animation::Play() {
    if (!clip) {
        EngineLog::Warning("Animation on '" + GetGameObject().Name() + "': Play() needs a default clip");
        return false;
    }
    // The default clip may already be registered under another name. A clip called "Idle" that was
    // added as "wait" plays the state "wait" and gets no second state.
    for (const auto& state : states_) {
        if (state->Clip() == clip) return Play(state->Name());
    }
    // If a state with the clip's own name holds a different clip, AddClip swaps this one in. A
    // clip with an empty name is refused there, so the Play below finds nothing and returns false.
    AddClip(clip, clip->Name());
    return Play(clip->Name());
}

bool Animation::Play(std::string_view name) {
    // The lookup comes before any Stop, so an unknown name leaves the current animation running.
    AnimationState* played = FindOrWarn(name, "Play");
    if (!played) return false;
    // This includes the state about to play, which is how playing it again restarts it from time
    // 0.
    for (const auto& state : states_) state->Stop();
    played->Start();
    return true;
}

void Animation::Stop() {
    for (const auto& state : states_) state->Stop();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = FindOrWarn(name, "Stop")) state->Stop();
}

bool Animation::IsPlaying() const {
    for (const auto& state : states_) {
        if (state->IsPlaying()) return true;
    }
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = FindOrWarn(name, "IsPlaying");
    return state && state->IsPlaying();
}

AnimationState& Animation::GetState(std::string_view name) {
    AnimationState* state = Find(name);
    if (!state)
        throw std::out_of_range("Animation on '" + GetGameObject().Name() + "': there is no clip named '" + std::string(name) + "'");
    return *state;
}

void Animation::Advance(float deltaTime) {
    // A NaN or infinite frame time is dropped before any state sees it.
    if (!std::isfinite(deltaTime)) return;
    for (const auto& state : states_) {
        if (state->IsPlaying()) state->Step(GetGameObject(), deltaTime);
    }
}

// --- internals

AnimationState* Animation::Find(std::string_view name) const {
    for (const auto& state : states_) {
        if (state->Name() == name) return state.get();
    }
    return nullptr;
}

AnimationState* Animation::FindOrWarn(std::string_view name, const char* operation) const {
    AnimationState* state = Find(name);
    if (!state) {
        EngineLog::Warning("Animation on '" + GetGameObject().Name() + "': " + operation + "('" + std::string(name) +
                           "'): there is no clip of that name");
    }
    return state;
}

}  // namespace platform
