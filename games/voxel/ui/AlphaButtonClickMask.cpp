/*
 * Keeps a float copy of the texture's alpha and uses it to decide whether a screen point hits the
 * image. A point goes from screen to rectangle, to a fraction of it, to a texel, whose alpha is
 * compared with the threshold.
 */
#include "games/voxel/ui/AlphaButtonClickMask.h"

#include <algorithm>
#include <cmath>

#include "logger/TbLogger.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/util/EngineLog.h"

namespace games::voxel {

void AlphaButtonClickMask::Start() {
    image_ = GetGameObject().GetComponent<platform::Image>();
    const platform::Texture2D* texture = image_ && image_->sprite ? image_->sprite->Texture().get() : nullptr;
    if (!texture) {
        if (logger_) {
            logger_->LogError(NoTextureError);
        } else {
            platform::EngineLog::Error(NoTextureError);
        }
        // Returning here leaves alpha_ empty, which IsRaycastLocationValid takes as a hit.
        return;
    }
    width_ = texture->Width();
    height_ = texture->Height();
    const std::vector<uint8_t>& pixels = texture->Pixels();
    alpha_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    // Pixels are four bytes each with alpha last, so pixel 2 has its alpha in byte 11.
    for (size_t i = 0; i < alpha_.size(); ++i) alpha_[i] = static_cast<float>(pixels[i * 4 + 3]) / 255.0f;
}

bool AlphaButtonClickMask::IsRaycastLocationValid(glm::vec2 screenPoint, const platform::Camera* eventCamera) const {
    if (!image_ || alpha_.empty()) return true;
    const platform::RectTransform& rectTransform = image_->GetRectTransform();
    glm::vec2 local;
    if (!platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform, screenPoint, eventCamera, local)) return false;
    const platform::Rect rect = rectTransform.GetRect();
    // An empty rectangle cannot be hit, and this keeps the division below from dividing by zero.
    if (rect.width <= 0.0f || rect.height <= 0.0f) return false;
    // The local point is measured from the pivot, so adding the pivot moves the origin to the
    // rectangle's corner. With width 200 and pivot 0.5, x -50 becomes 0.25.
    const glm::vec2 normalized = local / glm::vec2(rect.width, rect.height) + rectTransform.Pivot();
    // The sprite may cover only part of its texture: for a picture at x 64 with width 32, 0.25
    // lands on texel 72.
    const platform::Rect& picture = image_->sprite->TextureRect();
    return AlphaAt({picture.x + normalized.x * picture.width, picture.y + normalized.y * picture.height}) > AlphaThreshold;
}

float AlphaButtonClickMask::AlphaAt(glm::vec2 texel) const {
    // Taking off half a texel turns a centre-based position into an index: 2.75 becomes 2.25,
    // which is pixel 2 blended a quarter towards pixel 3. At the far edge both neighbours are the
    // last pixel.
    const float x = std::clamp(texel.x - 0.5f, 0.0f, static_cast<float>(width_ - 1));
    const float y = std::clamp(texel.y - 0.5f, 0.0f, static_cast<float>(height_ - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const auto at = [this](int px, int py) {
        return alpha_[static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)];
    };
    const float bottom = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
    const float top = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
    return bottom + (top - bottom) * fy;
}

}  // namespace games::voxel
