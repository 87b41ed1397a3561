#pragma once

#include <exception>
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace bundles {

// Runs a routine on a worker component and keeps the error that ends it instead of letting it out;
// the owner raises it again with CheckError. (Not the engine's platform::Coroutine handle.)
class Coroutine {
public:
    explicit Coroutine(platform::Routine enumerator);

    // A routine that has the worker run the wrapped routine and ends when that one ends. The wrapped
    // routine runs once: a second Start ends at once. A worker that is gone runs nothing.
    platform::Routine Start(platform::Component& worker);

    bool HasError() const { return state_->exception != nullptr; }
    // Raises the captured error again, if any.
    void CheckError() const;

private:
    struct State {
        std::optional<platform::Routine> enumerator;
        std::exception_ptr exception;
    };

    static platform::Routine Run(std::shared_ptr<State> state, platform::Ref<platform::Component> worker);
    static platform::Routine Guarded(std::shared_ptr<State> state, platform::Routine enumerator);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace bundles
