#pragma once

#include "platform/rendering/RenderBackend.h"

namespace platform {

// Draws nothing: the default backend, so headless runs and tests cost no drawing.
class NullRenderBackend : public RenderBackend {
public:
    void RenderFrame() override {}
    const Texture2D* Screen() const override { return nullptr; }
    void Blit(const Texture2D& /*source*/, RenderTexture& /*destination*/, const Material* /*material*/) override {}
};

}  // namespace platform
