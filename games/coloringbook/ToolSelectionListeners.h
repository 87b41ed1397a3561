#pragma once

#include <memory>

#include "games/coloringbook/ToolID.h"

namespace games::coloringbook {

class ToolRenderEffect;

// Told of the new current tool and its entry (none for the wand and the eraser).
class IToolSelectionListener {
public:
    virtual ~IToolSelectionListener() = default;
    virtual void OnToolSelected(ToolID id, std::shared_ptr<ToolRenderEffect> toolRenderEffect) = 0;
};

// Told of an entry chosen in the picker.
class IColorPickedListener {
public:
    virtual ~IColorPickedListener() = default;
    virtual void OnColorPicked(std::shared_ptr<ToolRenderEffect> toolRenderEffect) = 0;
};

}  // namespace games::coloringbook
