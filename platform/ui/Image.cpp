/*
 * Turns a sprite and a fill amount into one textured quad, and decides whether a pointer hits the
 * picture. Drawing and hit testing both start from DrawRect, so the alpha test looks at the
 * picture where it is drawn, including when the aspect is preserved. The fill cuts only the mesh;
 * the hit test does not consult it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/util/EngineLog.h"

namespace platform {

void Image::SetFillAmount(float amount) {
    // Tested before clamping because NaN would pass through std::clamp unchanged. Infinities are
    // refused as well, not clamped to an end.
    if (!std::isfinite(amount)) {
        EngineLog::Error("Image.SetFillAmount: the amount for '" + GetGameObject().Name() + "' is not a finite number; it is ignored");
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::FitAspect(const Rect& rect, float aspect) {
    // The negated comparisons also catch NaN, which `<= 0` would let through.
    if (!(aspect > 0.0f) || !(rect.width > 0.0f) || !(rect.height > 0.0f)) return rect;
    // In a 200 by 100 rectangle, aspect 4 keeps the width and gives height 50, moved in by 25;
    // aspect 1 keeps the height and gives width 100, moved in by 50.
    if (aspect > rect.width / rect.height) {
        const float height = rect.width / aspect;
        return Rect(rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height);
    }
    const float width = rect.height * aspect;
    return Rect(rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height);
}

bool Image::PassesAlphaTest(const Texture2D& texture, const Rect& textureRect, const Rect& drawRect, glm::vec2 localPoint,
                            float threshold) {
    // Comes before the bounds test, so a threshold of 0 accepts points outside the drawn rectangle
    // too.
    if (threshold <= 0.0f) return true;
    if (!drawRect.Contains(localPoint)) return false;
    const float u = (localPoint.x - drawRect.x) / drawRect.width;
    const float v = (localPoint.y - drawRect.y) / drawRect.height;
    // The fraction across the drawn rectangle is carried over to the sprite's part of the texture:
    // halfway across a sprite at x 64 with width 32 is pixel 80.
    const int x = static_cast<int>(std::floor(textureRect.x + u * textureRect.width));
    const int y = static_cast<int>(std::floor(textureRect.y + v * textureRect.height));
    return texture.GetPixel(x, y).a >= threshold;
}

Rect Image::DrawRect() const {
    const Rect rect = GetRectTransform().GetRect();
    if (!preserveAspect || !sprite || !sprite->Texture()) return rect;
    const Rect& picture = sprite->TextureRect();
    return FitAspect(rect, picture.width / picture.height);
}

bool Image::IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const {
    if (alphaHitTestMinimumThreshold <= 0.0f || !sprite || !sprite->Texture()) return true;
    glm::vec2 local;
    // A screen point that cannot be brought into the rectangle's plane counts as a miss.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, eventCamera, local)) return false;
    return PassesAlphaTest(*sprite->Texture(), sprite->TextureRect(), DrawRect(), local, alphaHitTestMinimumThreshold);
}

void Image::PopulateMesh(std::vector<UIVertex>& vertices) const {
    Rect rect = DrawRect();
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    if (sprite && sprite->Texture()) {
        const glm::vec2 size(static_cast<float>(sprite->Texture()->Width()), static_cast<float>(sprite->Texture()->Height()));
        const Rect& picture = sprite->TextureRect();
        // Pixels become fractions of the texture's size. Without a texture the full 0 to 1 range
        // stays.
        uv = Rect(picture.x / size.x, picture.y / size.y, picture.width / size.x, picture.height / size.y);
    }
    if (type == Type::Filled) {
        if (fillAmount_ <= 0.0f) return;
        const bool horizontal = fillMethod == FillMethod::Horizontal;
        // References, so the edits below change `rect` and `uv` themselves on the chosen axis.
        // Both are cut by the same fraction, which crops the picture instead of squeezing it.
        float& position = horizontal ? rect.x : rect.y;
        float& length = horizontal ? rect.width : rect.height;
        float& uvPosition = horizontal ? uv.x : uv.y;
        float& uvLength = horizontal ? uv.width : uv.height;
        // The shift needs the full length, so it precedes the shrinking: width 200 at x 0 with
        // amount 0.25 becomes x 150, width 50. Values other than 1 fill from the left or bottom.
        if (fillOrigin == 1) {
            position += length * (1.0f - fillAmount_);
            uvPosition += uvLength * (1.0f - fillAmount_);
        }
        length *= fillAmount_;
        uvLength *= fillAmount_;
    }
    AddQuad(vertices, rect, uv);
}

}  // namespace platform
