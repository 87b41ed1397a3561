#pragma once

#include <memory>

#include "platform/assets/Texture2D.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderTexture.h"

namespace platform {

// Drawing outside the cameras, through the running engine's render backend.
class Graphics {
public:
    Graphics() = delete;

    // Draws the source over the whole destination through the material (null: a plain copy) now;
    // the material's shader reads the source as "_MainTex" (the material is not changed), with no
    // depth test and no culling. The null backend draws nothing. Null textures are refused with a log line.
    static void Blit(const std::shared_ptr<Texture2D>& source, const std::shared_ptr<RenderTexture>& destination,
                     const std::shared_ptr<Material>& material = nullptr);

    // Draws the texture tinted by the colour over a rectangle of the screen (pixels from its
    // bottom-left), alpha blended, in this frame only: over what the cameras drew, in call order,
    // and under the overlay canvases. Call it every frame it should show.
    static void DrawTexture(Rect screenRect, std::shared_ptr<Texture2D> texture, Color color = Color(1.0f));
};

}  // namespace platform
