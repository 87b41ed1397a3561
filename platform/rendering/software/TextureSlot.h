#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/Texture2D.h"
#include "platform/rendering/software/Sampler.h"

namespace platform::software {

// A texture as a fragment function reads it: with the texture's own filter and wrap modes, white
// when there is none.
struct TextureSlot {
    const Texture2D* texture = nullptr;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;

    static TextureSlot Of(const Texture2D* texture) {
        if (!texture) return {};
        return {texture, texture->filterMode == platform::FilterMode::Point ? FilterMode::Point : FilterMode::Bilinear,
                texture->wrapMode == TextureWrapMode::Repeat ? WrapMode::Repeat : WrapMode::Clamp};
    }

    glm::vec4 Read(glm::vec2 uv) const { return texture ? Sample(*texture, uv, filter, wrap) : glm::vec4(1.0f); }
};

}  // namespace platform::software
