#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "games/coloringbook/canvas/PaintBrush.h"
#include "games/coloringbook/canvas/PaintLayer.h"
#include "platform/math/Color.h"

namespace platform {
class Texture2D;
}

namespace games::coloringbook {

class PaintPage;

// One finger's line on a page: round dabs placed along the path at the brush's spacing, however far
// apart the touch samples are, and only on pixels of the region under the first point, so a line
// never crosses an outline. Within one stroke a pixel takes the strongest cover of any dab over it
// (not their sum), so a see-through brush stays even where the line crosses itself.
class PaintStroke {
public:
    // Starts at `start` (page pixels from the lower-left corner) and paints its first dab; a start
    // outside the page paints nothing, now or later.
    PaintStroke(PaintPage& page, std::shared_ptr<const PaintBrush> brush, platform::Color color,
                std::shared_ptr<const platform::Texture2D> pattern, glm::vec2 start);

    // Paints on to the point.
    void LineTo(glm::vec2 point);

private:
    // The pixels under the stroke in a tile as they were when the stroke first reached it, and how
    // much the stroke covers each of them (0..255).
    struct TouchedTile {
        PaintLayer::TilePtr base;
        std::vector<uint8_t> cover = std::vector<uint8_t>(static_cast<size_t>(PaintTile::kSize) * PaintTile::kSize);
    };

    // How much one dab covers, by the squared distance from its centre over the squared radius.
    static constexpr size_t kCoverSteps = 1024;

    // The pixels of a dab that lie nearer a neighbouring dab (the one before it, or the next one of
    // the same segment) than its own centre: that dab gives them at least the cover this one would, and
    // a pixel keeps the strongest cover, so this dab leaves them alone. A pixel is inside when
    // (pixel centre - midpoint) . direction <= -1, a pixel's margin over rounding.
    struct NearerHalfPlane {
        glm::vec2 midpoint;
        glm::vec2 direction;  // unit, from the neighbour to this dab
    };
    using Neighbours = std::array<std::optional<NearerHalfPlane>, 2>;

    void Dab(glm::vec2 centre, std::optional<glm::vec2> next);
    void DabTile(int tileIndex, glm::vec2 centre, const Neighbours& neighbours, int x0, int y0, int x1, int y1);
    // What the brush lays at a pixel, its alpha scaling the cover.
    platform::Color32 SourceAt(int x, int y) const;

    PaintPage& page_;
    std::shared_ptr<const PaintBrush> brush_;
    std::shared_ptr<const platform::Texture2D> pattern_;
    platform::Color32 color_;
    float radius_;
    float step_;
    bool inside_;
    uint32_t region_ = 0;
    glm::vec2 last_;
    std::optional<glm::vec2> previousDab_;
    std::array<uint8_t, kCoverSteps> coverByDistance_{};
    std::vector<std::unique_ptr<TouchedTile>> touched_;
};

}  // namespace games::coloringbook
