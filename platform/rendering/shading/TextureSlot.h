#pragma once

#include "platform/assets/Texture2D.h"
#include "platform/rendering/shading/Sampler.h"

namespace platform::software {

// A texture as a shader samples it: with the texture's own filter and wrap modes; no texture reads
// as white.
struct TextureSlot {
    const Texture2D* texture = nullptr;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

    static TextureSlot Of(const Texture2D* texture) {
        if (!texture) return {};
        return {texture, texture->filterMode, texture->wrapMode};
    }
};

}  // namespace platform::software
