#pragma once

#include <cassert>

namespace platform {

// A per-frame system whose state the engine owns, one set per engine. The system's static entry
// points reach the live engine's instance through Current(), so nothing of it outlives the engine.
template <class System>
class EngineOwned {
public:
    EngineOwned(const EngineOwned&) = delete;
    EngineOwned& operator=(const EngineOwned&) = delete;

    static System& Current() {
        assert(current_ && "the system is used while no engine runs");
        return *current_;
    }

protected:
    EngineOwned() {
        assert(!current_ && "only one engine may live at a time");
        current_ = static_cast<System*>(this);
    }
    ~EngineOwned() { current_ = nullptr; }

private:
    static inline System* current_ = nullptr;
};

}  // namespace platform
