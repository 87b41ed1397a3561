#pragma once

#include <memory>

namespace platform {
class Texture2D;
}

namespace tools {

// The two pictures of a coloring page, made from a drawing with dark lines: the outline (the lines
// alone, black, their alpha following how dark the drawing is there) and the region map (every area
// the lines enclose filled with a colour of its own, found by flood filling between the lines). Both
// are the drawing's size; the drawing is seen over white.
class LineArt {
public:
    // A pixel at least this dark (0 white .. 1 black) is a line pixel of the region map.
    static constexpr float kLineDarkness = 0.6f;
    // Areas of fewer pixels (the specks between close lines) join the lines around them.
    static constexpr int kMinRegionPixels = 24;

    static std::shared_ptr<platform::Texture2D> Outline(const platform::Texture2D& drawing);
    // Each region an opaque colour whose RGB value is its number from 1; the line pixels take the
    // region nearest to them, so a fill reaches under the outline's soft edge.
    static std::shared_ptr<platform::Texture2D> Regions(const platform::Texture2D& drawing);
    // The drawing placed in the middle of a white page `width` wide and as high as the drawing.
    static std::shared_ptr<platform::Texture2D> OnPage(const platform::Texture2D& drawing, int width);
};

}  // namespace tools
