/*
 * Wraps a routine so that an exception ending it is stored instead of reaching the worker. Start
 * hands out Run, which has the worker start Guarded and waits for it; CheckError rethrows what
 * Guarded stored.
 */
#include "bundles/Coroutine.h"

#include <utility>

namespace bundles {

Coroutine::Coroutine(platform::Routine enumerator) { state_->enumerator.emplace(std::move(enumerator)); }

// Passing the shared state, not this, keeps it valid if the wrapper is destroyed while the routine
// runs.
platform::Routine Coroutine::Start(platform::Component& worker) { return Run(state_, platform::Ref<platform::Component>(&worker)); }

void Coroutine::CheckError() const {
    if (state_->exception) std::rethrow_exception(state_->exception);
}

platform::Routine Coroutine::Run(std::shared_ptr<State> state, platform::Ref<platform::Component> worker) {
    if (!worker || !state->enumerator) co_return;
    platform::Routine enumerator = std::move(*state->enumerator);
    // A moved-from optional still holds a value, so without this reset a second Start would pass
    // the check above.
    state->enumerator.reset();
    const platform::Coroutine inner = worker->StartCoroutine(Guarded(state, std::move(enumerator)));
    co_await inner;
}

platform::Routine Coroutine::Guarded(std::shared_ptr<State> state, platform::Routine enumerator) {
    try {
        co_await std::move(enumerator);
    } catch (...) {
        state->exception = std::current_exception();
    }
}

}  // namespace bundles
