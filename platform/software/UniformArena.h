#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/rendering/ShaderUniforms.h"

namespace platform::software {

// Uniform blocks that keep their address until Reset, for draws queued until a flush. Grows in
// chunks and keeps them, so a steady frame allocates nothing.
class UniformArena {
public:
    ShaderUniforms& Next() {
        const size_t chunk = used_ / kChunkSize;
        if (chunk == chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
        return (*chunks_[chunk])[used_++ % kChunkSize];
    }
    void Reset() { used_ = 0; }

private:
    static constexpr size_t kChunkSize = 128;
    using Chunk = std::array<ShaderUniforms, kChunkSize>;

    std::vector<std::unique_ptr<Chunk>> chunks_;
    size_t used_ = 0;
};

}  // namespace platform::software
