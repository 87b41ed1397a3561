#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace platform::software {

// Values that keep their address until Reset, for draws queued until a flush. Grows in chunks and
// keeps them, so a steady frame allocates nothing.
template <class T, size_t kChunkSize = 128>
class StableArena {
public:
    T& Next() {
        const size_t chunk = used_ / kChunkSize;
        if (chunk == chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
        return (*chunks_[chunk])[used_++ % kChunkSize];
    }
    void Reset() { used_ = 0; }

private:
    using Chunk = std::array<T, kChunkSize>;

    std::vector<std::unique_ptr<Chunk>> chunks_;
    size_t used_ = 0;
};

}  // namespace platform::software
