/*
 * Gives a component its enabled flag, routines, timed calls, host messages and immediate
 * destruction. Most of the work is passed on: ComponentLifecycle decides which hooks a flag change
 * owes, and the engine's schedulers run routines and timed calls, with only the routine handles
 * kept here. Stops, cancels and queries use TryCurrent and do nothing without an engine, whereas
 * starting a routine or scheduling a call needs a running one.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/ComponentLifecycle.h"
#include "platform/core/EngineServices.h"
#include "platform/core/HookCall.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/util/EngineLog.h"

namespace platform {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    ComponentLifecycle::Refresh(*this);
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!enableCalled_) {
        EngineLog::Warning("StartCoroutine: the routine of '" + gameObject_->Name() +
                           "' was not started because the component is disabled or its object is inactive");
        // The default handle has index UINT32_MAX, so its IsValid() answers false.
        return {};
    }
    RoutineScheduler& scheduler = EngineServices::Current().Routines();
    // Handles of ended routines are dropped on each start, so the list does not grow with every
    // routine ever started.
    std::erase_if(routines_, [&](const Coroutine& c) { return !scheduler.IsRunning(c); });
    // Owned before its first step, so a step that disables the owner stops it too.
    Coroutine coroutine = scheduler.Add(std::move(routine));
    routines_.push_back(coroutine);
    scheduler.RunFirstStep(coroutine);
    return coroutine;
}

void Component::StopCoroutine(Coroutine coroutine) {
    if (EngineServices* engine = EngineServices::TryCurrent()) engine->Routines().Stop(coroutine);
}

void Component::StopAllCoroutines() {
    EngineServices* engine = EngineServices::TryCurrent();
    if (!engine) return;
    // Stopping may run frame destructors that start routines; take the list first.
    std::vector<Coroutine> running = std::move(routines_);
    routines_.clear();
    for (const Coroutine& coroutine : running) engine->Routines().Stop(coroutine);
}

void Component::ScheduleInvoke(const MethodKey& key, InvokeThunk thunk, float delay, float interval) {
    // TearDown sets destroying_ before its hooks run, so OnDisable and OnDestroy cannot schedule
    // new calls on the dying component.
    if (destroying_ || !IsAlive()) return;
    EngineServices::Current().Invokes().Schedule(*this, key, thunk, delay, interval);
}

void Component::CancelInvokes(const MethodKey* key) {
    if (EngineServices* engine = EngineServices::TryCurrent()) engine->Invokes().Cancel(*this, key);
}

bool Component::HasInvokes(const MethodKey* key) const {
    EngineServices* engine = EngineServices::TryCurrent();
    return engine && engine->Invokes().Has(*this, key);
}

bool Component::ReceiveMessage(std::string_view method, const std::string& text) {
    bool received = false;
    // The size is read again on each pass, so a handler registered for the same name during this
    // call also receives the text.
    for (size_t i = 0; i < messages_.size(); ++i) {
        if (messages_[i].method != method) continue;
        received = true;
        // A copy: the handler may register handlers and move the list.
        const MessageHandler message = messages_[i];
        CallHook(*this, message.method.c_str(), [&] { message.handler(text); });
    }
    return received;
}

void Component::DestroyNow() {
    // A hook run by TearDown may ask for destruction again; the flag ends that nested call before
    // it can delete the component under the outer one.
    if (destroying_) return;
    ComponentLifecycle::TearDown(*this);
    gameObject_->RemoveComponent(*this);  // deletes this component
}

}  // namespace platform
