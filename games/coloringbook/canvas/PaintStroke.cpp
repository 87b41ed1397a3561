/*
 * Turns finger positions into evenly spaced round dabs and blends them into the page's tiles. The
 * constructor builds a table of cover by squared distance and paints the first dab; LineTo places
 * more along the path, Dab finds the tiles under each, and DabTile does the pixel work. A touched
 * tile keeps its pixels from before the stroke beside a cover map, and colours are mixed from
 * those old pixels, so a stronger dab replaces a weaker one instead of adding to it.
 */
#include "games/coloringbook/canvas/PaintStroke.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "games/coloringbook/canvas/PaintPage.h"
#include "platform/assets/Texture2D.h"

namespace games::coloringbook {
namespace {

constexpr int kSize = PaintTile::kSize;

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

// Adding 127 rounds to the nearest value: from 200 to 100 at cover 51 gives 46027 / 255 = 180.
// Cover 0 returns the old value, 255 the new one.
uint8_t Blend(uint8_t from, uint8_t to, unsigned cover) { return static_cast<uint8_t>((from * (255u - cover) + to * cover + 127u) / 255u); }

// Keeps the row span [from, to] to the pixels outside a neighbour's nearer half-plane; an empty span has to < from.
void ClipRowToUncovered(float rowCentreY, const glm::vec2& midpoint, const glm::vec2& direction, int& from, int& to) {
    constexpr float kMargin = 1.0f;
    constexpr float kFar = 1.0e6f;  // beyond any page, so a near-vertical direction converts safely
    const float rowTerm = (rowCentreY - midpoint.y) * direction.y;
    // The direction is almost vertical, so the whole row lies on one side: it is dropped or kept
    // entire, without dividing by a number near zero.
    if (std::abs(direction.x) < 1.0e-6f) {
        if (rowTerm <= -kMargin) to = from - 1;
        return;
    }
    // The pixel centre x + 0.5 where the half-plane's edge crosses this row.
    const float edge = std::clamp(midpoint.x + (-kMargin - rowTerm) / direction.x - 0.5f, -kFar, kFar);
    // A pixel exactly on the edge belongs to the neighbour, hence floor plus one. With the
    // midpoint at x 10 and direction (1, 0) the edge is 8.5, so the row starts at pixel 9.
    if (direction.x > 0.0f) {
        from = std::max(from, static_cast<int>(std::floor(edge)) + 1);
    } else {
        to = std::min(to, static_cast<int>(std::ceil(edge)) - 1);
    }
}

}  // namespace

// The initialisers read brush_ and radius_, which must therefore stay declared before the members
// that use them. pattern_ is kept for pattern brushes alone, so a null pattern_ later means the
// plain colour, also for a pattern brush given no picture.
PaintStroke::PaintStroke(PaintPage& page, std::shared_ptr<const PaintBrush> brush, platform::Color color,
                         std::shared_ptr<const platform::Texture2D> pattern, glm::vec2 start)
    : page_(page),
      brush_(std::move(brush)),
      pattern_(brush_->kind == BrushKind::Pattern ? std::move(pattern) : nullptr),
      color_{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)},
      radius_(brush_->RadiusInPixels(page.Height())),
      step_(std::max(1.0f, brush_->spacing * radius_)),
      inside_(start.x >= 0.0f && start.y >= 0.0f && start.x < static_cast<float>(page.Width()) &&
              start.y < static_cast<float>(page.Height())),
      last_(start),
      touched_(static_cast<size_t>(page.Layer().TileCount())) {
    // Full cover up to the hard part of the radius, then fading to nothing at the edge.
    const float hardness = std::clamp(brush_->hardness, 0.0f, 0.999f);
    // The eraser ignores the alpha of the chosen colour.
    const float colorAlpha = brush_->kind == BrushKind::Eraser ? 1.0f : static_cast<float>(color_.a) / 255.0f;
    const float strength = std::clamp(brush_->opacity, 0.0f, 1.0f) * colorAlpha * 255.0f;
    for (size_t i = 0; i < kCoverSteps; ++i) {
        // The table is indexed by squared distance, so the root is taken here and not for each
        // painted pixel. Index 256 of 1023 stands for about half the radius.
        const float t = std::sqrt(static_cast<float>(i) / static_cast<float>(kCoverSteps - 1));
        // Hardness is held at 0.999 or less, so the divisor stays above zero. With hardness 0.5, a
        // point at 0.75 of the radius gets half the cover.
        const float falloff = t <= hardness ? 1.0f : (1.0f - t) / (1.0f - hardness);
        coverByDistance_[i] = static_cast<uint8_t>(std::lround(strength * std::clamp(falloff, 0.0f, 1.0f)));
    }
    if (!inside_) return;
    // Safe to look up only after the check above, as the start is now known to lie on the page.
    region_ = page.Regions().At(static_cast<int>(start.x), static_cast<int>(start.y));
    Dab(start, std::nullopt);
}

void PaintStroke::LineTo(glm::vec2 point) {
    if (!inside_) return;
    const glm::vec2 path = point - last_;
    const float length = glm::length(path);
    if (length < step_) return;  // the next dab waits until the finger has gone a step
    const glm::vec2 direction = path / length;
    float along = step_;
    for (; along <= length; along += step_) {
        // The last dab of a segment gets no next neighbour, because the path beyond it is not
        // known yet.
        const std::optional<glm::vec2> next =
            along + step_ <= length ? std::optional<glm::vec2>(last_ + direction * (along + step_)) : std::nullopt;
        Dab(last_ + direction * along, next);
    }
    // Moves to the last dab, not to the finger, so the rest counts towards the next call. With
    // step 4 and length 10, dabs fall at 4 and 8 and the remaining 2 carry over.
    last_ += direction * (along - step_);
}

void PaintStroke::Dab(glm::vec2 centre, std::optional<glm::vec2> next) {
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - radius_)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - radius_)));
    const int x1 = std::min(page_.Width() - 1, static_cast<int>(std::ceil(centre.x + radius_)));
    const int y1 = std::min(page_.Height() - 1, static_cast<int>(std::ceil(centre.y + radius_)));
    const auto nearer = [centre](std::optional<glm::vec2> neighbour) -> std::optional<NearerHalfPlane> {
        // Two equal centres give no direction to normalise.
        if (!neighbour || *neighbour == centre) return std::nullopt;
        return NearerHalfPlane{(*neighbour + centre) * 0.5f, glm::normalize(centre - *neighbour)};
    };
    const Neighbours neighbours{nearer(previousDab_), nearer(next)};
    // Set after the neighbours are worked out, which need the old value, and before the early
    // return, so a dab off the page still counts as the previous one.
    previousDab_ = centre;
    if (x0 > x1 || y0 > y1) return;
    const int tilesX = page_.Layer().TilesX();
    for (int ty = y0 / kSize; ty <= y1 / kSize; ++ty) {
        for (int tx = x0 / kSize; tx <= x1 / kSize; ++tx) DabTile(ty * tilesX + tx, centre, neighbours, x0, y0, x1, y1);
    }
}

void PaintStroke::DabTile(int tileIndex, glm::vec2 centre, const Neighbours& neighbours, int x0, int y0, int x1, int y1) {
    std::unique_ptr<TouchedTile>& touched = touched_[static_cast<size_t>(tileIndex)];
    if (!touched) {
        touched = std::make_unique<TouchedTile>();
        // Holding this pointer makes the tile shared, so the first write copies it and base keeps
        // the old pixels.
        touched->base = page_.Layer().Tile(tileIndex);
    }
    const int left = (tileIndex % page_.Layer().TilesX()) * kSize;
    const int bottom = (tileIndex / page_.Layer().TilesX()) * kSize;
    const int fromX = std::max(x0, left);
    const int toX = std::min(x1, left + kSize - 1);
    const int fromY = std::max(y0, bottom);
    const int toY = std::min(y1, bottom + kSize - 1);

    const float radiusSquared = radius_ * radius_;
    // Maps squared distances from 0 up to the squared radius onto the table's indices; the
    // distance check in the loop keeps the index in range.
    const float toCoverIndex = static_cast<float>(kCoverSteps - 1) / radiusSquared;
    const uint8_t fullCover = coverByDistance_.front();
    // A plain colour is the same at every pixel.
    const bool plain = brush_->kind != BrushKind::Eraser && !pattern_;
    PaintTile* target = nullptr;
    const uint8_t* base = touched->base->rgba.data();
    uint8_t* cover = touched->cover.data();
    for (int y = fromY; y <= toY; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - centre.y;
        const float rowSquared = radiusSquared - dy * dy;
        if (rowSquared <= 0.0f) continue;
        // Only the pixels whose centres fall inside the circle on this row.
        const float half = std::sqrt(rowSquared);
        // Works on pixel centres: with the centre at x 10 and half 3, the span is pixels 7 to 12,
        // whose centres run from 7.5 to 12.5.
        int rowFrom = std::max(fromX, static_cast<int>(std::ceil(centre.x - half - 0.5f)));
        int rowTo = std::min(toX, static_cast<int>(std::floor(centre.x + half - 0.5f)));
        for (const std::optional<NearerHalfPlane>& nearer : neighbours) {
            if (nearer) ClipRowToUncovered(static_cast<float>(y) + 0.5f, nearer->midpoint, nearer->direction, rowFrom, rowTo);
        }
        const uint32_t* regions = page_.Regions().Row(y);
        // May wrap below zero, and adding x wraps it back: in the bottom row of a tile with left
        // 64, x 70 gives pixel 6.
        const size_t rowStart = static_cast<size_t>(y - bottom) * kSize - static_cast<size_t>(left);
        for (int x = rowFrom; x <= rowTo; ++x) {
            const size_t pixel = rowStart + static_cast<size_t>(x);
            if (cover[pixel] >= fullCover) continue;  // no dab can cover it more
            if (regions && regions[x] != region_) continue;
            const float dx = static_cast<float>(x) + 0.5f - centre.x;
            const float distanceSquared = dx * dx + dy * dy;
            if (distanceSquared >= radiusSquared) continue;
            const uint8_t dabFull = coverByDistance_[static_cast<size_t>(distanceSquared * toCoverIndex)];
            // Tested before the source is fetched, since the source's alpha can only lower the
            // cover.
            if (dabFull <= cover[pixel]) continue;
            const platform::Color32 source = plain ? platform::Color32{color_.r, color_.g, color_.b, 255} : SourceAt(x, y);
            const auto dabCover = static_cast<uint8_t>((dabFull * source.a + 127u) / 255u);
            if (dabCover <= cover[pixel]) continue;
            cover[pixel] = dabCover;
            // Asked for at the first pixel that gains cover, so a tile the dab leaves unchanged
            // enters neither the undo step nor the dirty list.
            if (!target) target = &page_.BeginWrite(tileIndex);
            uint8_t* out = target->rgba.data() + pixel * 4;
            const uint8_t* from = base + pixel * 4;
            out[0] = Blend(from[0], source.r, dabCover);
            out[1] = Blend(from[1], source.g, dabCover);
            out[2] = Blend(from[2], source.b, dabCover);
            out[3] = 255;
        }
    }
}

platform::Color32 PaintStroke::SourceAt(int x, int y) const {
    if (brush_->kind == BrushKind::Eraser) return page_.Start().Pixel(x, y);
    if (!pattern_) return {color_.r, color_.g, color_.b, 255};
    const std::vector<uint8_t>& pixels = pattern_->Pixels();
    // The pattern repeats from the page's lower-left corner, not from the stroke's start, so
    // separate strokes line up. In a picture 128 wide, x 300 reads column 44.
    const uint8_t* p = pixels.data() + (static_cast<size_t>(y % pattern_->Height()) * pattern_->Width() + x % pattern_->Width()) * 4;
    const auto tint = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    // A white pattern pixel gives exactly the stroke colour. The colour's own alpha is already in
    // the cover table, so only the picture's alpha is passed on.
    return {tint(p[0], color_.r), tint(p[1], color_.g), tint(p[2], color_.b), p[3]};
}

}  // namespace games::coloringbook
