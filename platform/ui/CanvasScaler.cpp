/*
 * Turns the scaler's settings, the screen size and the dpi into one scale factor. Each mode works
 * out a candidate, and one check at the end passes it only if it is positive and finite; otherwise
 * the result is 1. Enabling the component updates the canvas on the same object at once.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

float UnitsPerInch(CanvasScaler::Unit unit) {
    switch (unit) {
        case CanvasScaler::Unit::Centimeters:
            return 2.54f;
        case CanvasScaler::Unit::Millimeters:
            return 25.4f;
        case CanvasScaler::Unit::Inches:
            return 1.0f;
        case CanvasScaler::Unit::Points:
            return 72.0f;
        case CanvasScaler::Unit::Picas:
            return 6.0f;
    }
    // Reached only by a value outside the enum, which then counts as Points.
    return 72.0f;
}

}  // namespace

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize, float dpi) const {
    float factor = 0.0f;
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            factor = scaleFactor;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            // The negated test refuses NaN as well; factor then stays 0 and ends in the fallback.
            if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) break;
            const float widthRatio = screenSize.x / referenceResolution.x;
            const float heightRatio = screenSize.y / referenceResolution.y;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
                    const float logWidth = std::log2(widthRatio);
                    const float logHeight = std::log2(heightRatio);
                    // Blending logarithms lets opposite ratios cancel: ratios 2 and 0.5 with match
                    // 0.5 have logs 1 and -1, which meet at 0 and give 1, where a plain average
                    // gives 1.25. A zero screen side makes a log infinite, and the check below
                    // rejects the result.
                    factor = std::exp2(logWidth + (logHeight - logWidth) * match);
                    break;
                }
                case ScreenMatchMode::Expand:
                    factor = std::min(widthRatio, heightRatio);
                    break;
                case ScreenMatchMode::Shrink:
                    factor = std::max(widthRatio, heightRatio);
                    break;
            }
            break;
        }
        case ScaleMode::ConstantPhysicalSize:
            // At 96 dpi with Points this is 96 / 72, about 1.33 pixels per unit.
            factor = (dpi > 0.0f ? dpi : fallbackScreenDPI) / UnitsPerInch(physicalUnit);
            break;
    }
    if (factor > 0.0f && std::isfinite(factor)) {
        warned_ = false;
        return factor;
    }
    if (!warned_) {
        EngineLog::Warning("CanvasScaler: the settings on '" + GetGameObject().Name() +
                           "' give no positive scale factor; the canvas uses 1");
        warned_ = true;
    }
    return 1.0f;
}

void CanvasScaler::OnEnable() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->UpdateCanvas();
}

}  // namespace platform
