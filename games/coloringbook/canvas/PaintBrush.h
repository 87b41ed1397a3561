#pragma once

#include <string>

#include "platform/assets/Asset.h"

namespace games::coloringbook {

// What a brush lays down: the stroke colour, the stroke colour times a tiled pattern picture, or the
// page's start picture (erasing back to it).
enum class BrushKind { Solid, Pattern, Eraser };

// A brush of the painting canvas. Sizes are fractions of the page height, so a brush looks the same
// on pages of every size.
class PaintBrush : public platform::Asset {
public:
    PaintBrush(std::string name, BrushKind kind, float radius, float opacity, float hardness, float spacing)
        : platform::Asset(std::move(name)), kind(kind), radius(radius), opacity(opacity), hardness(hardness), spacing(spacing) {}

    BrushKind kind;
    float radius;    // of one dab
    float opacity;   // 0..1, the most one stroke covers
    float hardness;  // 0..1, the part of the radius at full cover before the edge fades
    float spacing;   // distance between dabs along a stroke, as a fraction of the radius

    // The radius in pixels of a page `pageHeight` pixels high; never below one pixel.
    float RadiusInPixels(int pageHeight) const;
};

}  // namespace games::coloringbook
