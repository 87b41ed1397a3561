#pragma once

#include <memory>

#include "games/coloringbook/canvas/PaintBrush.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {
class Texture2D;
}

namespace games::coloringbook {

// The settings every new stroke of the painting canvas starts from; a stroke keeps what they held
// when it began.
class LineSettings : public platform::Component {
public:
    std::shared_ptr<const PaintBrush> Brush;
    platform::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    // The pattern a pattern brush tiles; none paints the plain colour.
    std::shared_ptr<const platform::Texture2D> Texture;
};

}  // namespace games::coloringbook
