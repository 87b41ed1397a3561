#pragma once

#include <memory>

#include "platform/assets/Sprite.h"
#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Texture2D;

// A UI picture: a sprite tinted by a colour, drawn whole or filled part-way.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Image() : Graphic(Color{1.0f, 1.0f, 1.0f, 1.0f}) {}

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0: the fill grows from the left (bottom); 1: from the right (top).
    int fillOrigin = 0;
    // A pointer hits the image only where the picture's alpha is at least this (0: everywhere).
    float alphaHitTestMinimumThreshold = 0.0f;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // The part of the rectangle the picture covers: the whole rectangle, or with preserveAspect the
    // largest centred rectangle of the picture's aspect (width / height) within it.
    static Rect FitAspect(const Rect& rect, float aspect);
    // Whether the pixel of `texture` under `localPoint` has at least `threshold` alpha, the picture's
    // `textureRect` (in pixels) being drawn over `drawRect` (in local units). Points outside the
    // drawn rectangle miss.
    static bool PassesAlphaTest(const Texture2D& texture, const Rect& textureRect, const Rect& drawRect, glm::vec2 localPoint,
                                float threshold);

    // Simple: one quad. Filled: the quad cut to the fill amount, from the fill origin. The quad
    // shows the sprite's rectangle of its texture.
    void PopulateMesh(std::vector<UIVertex>& vertices) const override;
    // The sprite's texture.
    const Texture2D* MainTexture() const override { return sprite ? sprite->Texture().get() : nullptr; }
    // With a threshold above 0 and a sprite with a texture, only where the picture is opaque enough.
    bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const override;

private:
    // The rectangle the picture is drawn over (narrowed by preserveAspect).
    Rect DrawRect() const;

    float fillAmount_ = 1.0f;
};

}  // namespace platform
