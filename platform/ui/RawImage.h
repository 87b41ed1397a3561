#pragma once

#include <memory>

#include "platform/assets/Texture2D.h"
#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A UI element that shows a texture directly, or the part of it that uvRect selects.
class RawImage : public Graphic {
public:
    RawImage() : Graphic(Color{1.0f, 1.0f, 1.0f, 1.0f}) {}

    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void PopulateMesh(std::vector<UIVertex>& vertices) const override;
    const Texture2D* MainTexture() const override { return texture.get(); }
};

}  // namespace platform
