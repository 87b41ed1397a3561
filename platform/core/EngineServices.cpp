/*
 * Keeps the single pointer through which the running engine is reached, set on construction and
 * cleared on destruction.
 */
#include "platform/core/EngineServices.h"

#include <stdexcept>

namespace platform {
namespace {

EngineServices* current = nullptr;

}  // namespace

EngineServices::EngineServices() {
    // When a constructor throws, its own destructor does not run, so a refused second engine
    // leaves the first one current.
    if (current) throw std::logic_error("An engine is running already; only one engine may live at a time");
    current = this;
}

EngineServices::~EngineServices() { current = nullptr; }

EngineServices& EngineServices::Current() {
    if (!current) throw std::logic_error("No engine is running");
    return *current;
}

EngineServices* EngineServices::TryCurrent() { return current; }

}  // namespace platform
