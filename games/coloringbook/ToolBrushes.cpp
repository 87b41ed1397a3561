#include "games/coloringbook/ToolBrushes.h"

#include <string>

namespace games::coloringbook {
namespace {

struct StrokeShape {
    float radius;  // of the page height
    float opacity;
    float hardness;
    float spacing;
};

// Wide and firm for the wand, wide and soft for the brush, thin for the pen, thinner and a little
// see-through for the pencil, wide for the eraser.
StrokeShape ShapeOf(ToolID id) {
    switch (id) {
        case ToolID::Wand:
            return {0.045f, 1.0f, 0.8f, 0.2f};
        case ToolID::Brush:
            return {0.035f, 1.0f, 0.55f, 0.2f};
        case ToolID::Pen:
            return {0.012f, 1.0f, 0.9f, 0.25f};
        case ToolID::Pencil:
            return {0.008f, 0.85f, 1.0f, 0.25f};
        case ToolID::Eraser:
            return {0.04f, 1.0f, 0.7f, 0.2f};
    }
    return {0.03f, 1.0f, 0.8f, 0.25f};
}

std::shared_ptr<const PaintBrush> Make(ToolID id, BrushKind kind, const char* suffix) {
    const StrokeShape shape = ShapeOf(id);
    return std::make_shared<PaintBrush>(std::string(ToolName(id)) + suffix, kind, shape.radius, shape.opacity, shape.hardness,
                                        shape.spacing);
}

}  // namespace

ToolBrushes ToolBrushes::Of(ToolID id) {
    if (id == ToolID::Eraser) return {Make(id, BrushKind::Eraser, "Eraser"), nullptr};
    return {Make(id, BrushKind::Solid, "Color"), Make(id, BrushKind::Pattern, "Pattern")};
}

}  // namespace games::coloringbook
