#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/rendering/ImageEffect.h"
#include "platform/rendering/RenderTexture.h"
#include "platform/rendering/RenderTexturePool.h"

namespace platform {

class Camera;

// Runs the image effects of one camera at a time for a render backend (see ImageEffect).
class ImageEffectChain {
public:
    // Gathers the enabled effects on the camera's object, in the order they sit on it, from
    // `enabled` (every enabled effect); false when it has none. No effect enabled anywhere: a look
    // at an empty list.
    bool Collect(const Camera& camera, std::span<ImageEffect* const> enabled);
    // Runs the effects gathered: the first reads `source`, each writes a temporary of the source's
    // size and format that the next one reads, and the last writes `destination`. An effect switched
    // off by an earlier one is skipped; when the last ones are, the picture so far is copied into
    // `destination`.
    void Run(RenderTexturePool& temporaries, const std::shared_ptr<RenderTexture>& source,
             const std::shared_ptr<RenderTexture>& destination);

private:
    // Refs: an effect may destroy another one.
    std::vector<Ref<ImageEffect>> effects_;
};

}  // namespace platform
