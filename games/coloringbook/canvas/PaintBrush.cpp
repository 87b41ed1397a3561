/*
 * Scales the brush radius by the page height: 0.02 on 1000 rows gives 20 pixels.
 */
#include "games/coloringbook/canvas/PaintBrush.h"

#include <algorithm>

namespace games::coloringbook {

float PaintBrush::RadiusInPixels(int pageHeight) const { return std::max(1.0f, radius * static_cast<float>(pageHeight)); }

}  // namespace games::coloringbook
