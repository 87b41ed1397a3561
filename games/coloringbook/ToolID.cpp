/*
 * Maps each tool to a fixed name, which also starts brush names such as "PenColor"; a value
 * outside the enum gives "Unknown".
 */
#include "games/coloringbook/ToolID.h"

namespace games::coloringbook {

const char* ToolName(ToolID id) {
    switch (id) {
        case ToolID::Wand:
            return "Wand";
        case ToolID::Brush:
            return "Brush";
        case ToolID::Pen:
            return "Pen";
        case ToolID::Pencil:
            return "Pencil";
        case ToolID::Eraser:
            return "Eraser";
    }
    return "Unknown";
}

}  // namespace games::coloringbook
