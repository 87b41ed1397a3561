/*
 * Gives the default capability answers that a backend inherits unless it overrides them; both
 * depend on the argument alone.
 */
#include "platform/rendering/RenderBackend.h"

#include "platform/rendering/Shader.h"

namespace platform {

bool RenderBackend::SupportsRenderTextureFormat(RenderTextureFormat format) const {
    switch (format) {
        case RenderTextureFormat::Default:
        case RenderTextureFormat::ARGB32:
        case RenderTextureFormat::R8:
            return true;
        case RenderTextureFormat::RGHalf:  // no half floats in 8-bit targets
            return false;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return false;
}

bool RenderBackend::SupportsShader(const Shader& shader) const {
    const ShaderDescription& description = shader.Description();
    return description.bind != nullptr || description.bindSpan != nullptr;
}

}  // namespace platform
