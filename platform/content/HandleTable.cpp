/*
 * Hands out ids counting up from 1 and tracks the live ones; a closed id is not given again.
 */
#include "platform/content/HandleTable.h"

#include <cassert>
#include <cstddef>

namespace platform {

uint64_t HandleTable::Open() {
    live_.insert(next_);
    return next_++;
}

void HandleTable::Close(uint64_t id) {
    [[maybe_unused]] const std::size_t closed = live_.erase(id);
    assert(closed == 1 && "only a live handle is closed");
}

}  // namespace platform
