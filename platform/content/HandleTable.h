#pragma once

#include <cstdint>
#include <set>

namespace platform {

// The ids of the content system's handles: each given once, never 0, and live until it is closed.
class HandleTable {
public:
    uint64_t Open();
    // Only a live handle is closed.
    void Close(uint64_t id);

    bool IsLive(uint64_t id) const { return live_.contains(id); }
    // An id this table gave, whether it is live or closed since.
    bool WasGiven(uint64_t id) const { return id != 0 && id < next_; }

private:
    std::set<uint64_t> live_;
    uint64_t next_ = 1;
};

}  // namespace platform
