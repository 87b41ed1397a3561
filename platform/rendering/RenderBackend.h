#pragma once

#include "platform/rendering/RenderTextureFormat.h"

namespace platform {

class Material;
class RenderTexture;
class Shader;
class Texture2D;

// What draws the engine's frames (see RenderSystem).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Draws the frame: every enabled camera by depth into its target (the screen when none), then
    // the frame's immediate-mode textures, then the overlay canvases onto the screen.
    virtual void RenderFrame() = 0;
    // The last frame drawn to the screen, screen-sized, rows bottom to top; null when none is drawn.
    virtual const Texture2D* Screen() const = 0;
    // Draws the source over the whole destination through the material (null: a plain copy), at
    // once: the destination's pixels hold the result when it returns.
    virtual void Blit(const Texture2D& source, RenderTexture& destination, const Material* material) = 0;

    // Whether render textures of the format are drawn with its channels and precision. The backends
    // here keep 8-bit RGBA targets: Default, ARGB32 and R8 (its red) are drawn, RGHalf is not.
    virtual bool SupportsRenderTextureFormat(RenderTextureFormat format) const;
    // Whether the backend can run the shader. The backends here run the C++ shaders of ShaderLibrary:
    // a shader with a bind function.
    virtual bool SupportsShader(const Shader& shader) const;
};

}  // namespace platform
