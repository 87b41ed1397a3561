#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rendering/RenderTexture.h"

namespace platform {

// The temporary render textures of an engine: one given back is handed out again for the same size,
// depth and format, and dropped once it has stayed unused for kIdleFrames frames.
class RenderTexturePool {
public:
    static constexpr uint64_t kIdleFrames = 15;

    // Null, with a log line, for a side outside 1..Texture2D::kMaxSize or a negative depth.
    std::shared_ptr<RenderTexture> Get(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);
    // A texture the pool did not hand out, or one given back already, is refused with a log line.
    void Release(const std::shared_ptr<RenderTexture>& texture);
    // Counts a frame and drops the textures idle for too long.
    void EndFrame();

    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<RenderTexture> texture;
        bool inUse = false;
        uint64_t releasedFrame = 0;
    };

    std::vector<Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace platform
