#pragma once

#include <memory>

#include "games/coloringbook/ToolID.h"
#include "games/coloringbook/canvas/PaintBrush.h"

namespace games::coloringbook {

// The brushes of each tool: one for colours and one for patterns (the eraser's colour brush erases).
struct ToolBrushes {
    std::shared_ptr<const PaintBrush> colorBrush;
    std::shared_ptr<const PaintBrush> patternBrush;

    static ToolBrushes Of(ToolID id);
};

}  // namespace games::coloringbook
