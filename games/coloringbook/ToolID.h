#pragma once

namespace games::coloringbook {

enum class ToolID { Wand = 0, Brush = 1, Pen = 2, Pencil = 3, Eraser = 4 };
enum class ButtonState { Selected = 0, Unselected = 1 };

// "Wand", "Brush", ...
const char* ToolName(ToolID id);
// Brush, Pen and Pencil have a colour of their own and the picker's list.
inline bool IsNotWandOrEraser(ToolID id) { return id != ToolID::Wand && id != ToolID::Eraser; }

}  // namespace games::coloringbook
