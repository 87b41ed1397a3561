#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/UIBehaviour.h"

namespace platform {

// Chooses the scale factor (screen pixels per canvas unit) of the canvas on its object.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    // How ScaleWithScreenSize fits the reference resolution into the screen: blend the width and
    // height ratios on a log scale by matchWidthOrHeight (0 width, 1 height), or take the smaller
    // ratio (Expand: the whole reference area stays visible) or the larger one (Shrink).
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                       // ConstantPixelSize
    glm::vec2 referenceResolution{800.0f, 600.0f};  // ScaleWithScreenSize
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;   // clamped to 0..1
    Unit physicalUnit = Unit::Points;  // ConstantPhysicalSize: one canvas unit is one of these
    float fallbackScreenDPI = 96.0f;   // when the device reports no dpi

    // The factor for a screen of this size in pixels and dpi. Settings that give no positive factor
    // (a non-positive scale, reference size or dpi) give 1, with one warning until they are mended.
    float ScaleFactorFor(glm::vec2 screenSize, float dpi) const;

    void OnEnable() override;

private:
    mutable bool warned_ = false;
};

}  // namespace platform
