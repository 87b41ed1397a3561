/*
 * Reuses render textures across frames. Get scans for a free entry that matches exactly and
 * otherwise makes one, Release marks the entry free and stamps it with the frame count, and
 * EndFrame advances that count and drops stale entries. Ownership is shared, so a dropped texture
 * lives on while someone still holds it.
 */
#include "platform/rendering/RenderTexturePool.h"

#include <algorithm>
#include <string>

#include "platform/util/EngineLog.h"

namespace platform {

std::shared_ptr<RenderTexture> RenderTexturePool::Get(int width, int height, int depth, RenderTextureFormat format) {
    // Tested first because the RenderTexture constructor throws for such values, while Get answers
    // null.
    if (width < 1 || height < 1 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize || depth < 0) {
        EngineLog::Error("RenderTexture.GetTemporary: the size " + std::to_string(width) + "x" + std::to_string(height) + " with depth " +
                         std::to_string(depth) + " is outside 1.." + std::to_string(Texture2D::kMaxSize) +
                         " (depth 0 or more); none given");
        return nullptr;
    }
    for (Entry& entry : entries_) {
        const RenderTexture& texture = *entry.texture;
        // The format is compared as an enumerator, so a free Default texture does not serve a
        // request for ARGB32.
        if (!entry.inUse && texture.Width() == width && texture.Height() == height && texture.Depth() == depth &&
            texture.Format() == format) {
            entry.inUse = true;
            // As a new one would be: the last user may have changed them.
            entry.texture->filterMode = FilterMode::Bilinear;
            entry.texture->wrapMode = TextureWrapMode::Clamp;
            return entry.texture;
        }
    }
    auto texture = std::make_shared<RenderTexture>(width, height, depth, format, "TempBuffer");
    entries_.push_back({texture, true, frame_});
    return texture;
}

void RenderTexturePool::Release(const std::shared_ptr<RenderTexture>& texture) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.texture == texture; });
    // The end test must come before found->inUse, which would otherwise dereference the end
    // iterator.
    if (!texture || found == entries_.end() || !found->inUse) {
        EngineLog::Error(std::string("RenderTexture.ReleaseTemporary: '") + (texture ? texture->Name() : std::string("null")) +
                         "' is not a temporary render texture in use; ignored");
        return;
    }
    found->inUse = false;
    found->releasedFrame = frame_;
}

void RenderTexturePool::EndFrame() {
    ++frame_;
    // A texture released at frame 10 is kept at frame 25 (15 frames idle) and dropped at 26. One
    // in use stays however old it is.
    std::erase_if(entries_, [this](const Entry& entry) { return !entry.inUse && frame_ - entry.releasedFrame > kIdleFrames; });
}

}  // namespace platform
