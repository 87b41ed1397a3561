#include "tools/content-packer/BlockIcon.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/assets/Texture2D.h"
#include "tools/content-packer/BlockAtlas.h"
#include "tools/content-packer/ContentPacker.h"

namespace tools {
namespace {

using platform::Color;

// One visible face: a parallelogram from `origin` along `across` and `down` (picture pixels, y
// down), its tile and its shade.
struct Face {
    glm::vec2 origin;
    glm::vec2 across;
    glm::vec2 down;
    glm::ivec2 tile;
    float shade;
};

// Where the point lies on the face, both 0..1, or nothing when it is off the face.
std::optional<glm::vec2> OnFace(const Face& face, glm::vec2 point) {
    const glm::mat2 basis(face.across, face.down);
    const glm::vec2 st = glm::inverse(basis) * (point - face.origin);
    if (st.x < 0.0f || st.x >= 1.0f || st.y < 0.0f || st.y >= 1.0f) return std::nullopt;
    return st;
}

// The tile's colour at (s, t), t from the tile's top edge, with a darker line along the face's rim.
Color Sample(const platform::Texture2D& atlas, const Face& face, glm::vec2 st) {
    const int tileSize = atlas.Width() / BlockAtlas::kTiles;
    const int x = std::min(static_cast<int>(st.x * static_cast<float>(tileSize)), tileSize - 1);
    const int y = std::min(static_cast<int>(st.y * static_cast<float>(tileSize)), tileSize - 1);
    const Color texel = atlas.GetPixel(face.tile.x * tileSize + x, face.tile.y * tileSize + tileSize - 1 - y);
    constexpr float kRim = 0.035f;
    const bool rim = st.x < kRim || st.y < kRim || st.x > 1.0f - kRim || st.y > 1.0f - kRim;
    const float shade = face.shade * (rim ? 0.72f : 1.0f);
    return {texel.r * shade, texel.g * shade, texel.b * shade, std::max(texel.a, 0.85f)};
}

bool InsideAtlas(glm::ivec2 tile) { return tile.x >= 0 && tile.y >= 0 && tile.x < BlockAtlas::kTiles && tile.y < BlockAtlas::kTiles; }

}  // namespace

std::shared_ptr<platform::Texture2D> BlockIcon::Draw(const platform::Texture2D& atlas, glm::ivec2 topTile, glm::ivec2 sideTile, int size) {
    if (size < kMinSize || size > kMaxSize) {
        throw PackError("the icon size " + std::to_string(size) + " is not within " + std::to_string(kMinSize) + ".." +
                        std::to_string(kMaxSize));
    }
    if (!InsideAtlas(topTile) || !InsideAtlas(sideTile)) throw PackError("an icon's tile lies outside the 8 x 8 atlas");

    // The cube's outline: a top rhombus half as high as it is wide over two sides 0.58 of the width high.
    const float side = static_cast<float>(size);
    const float width = side * 0.88f / 1.08f;
    const float rise = width * 0.5f;
    const float drop = width * 0.58f;
    const glm::vec2 corner((side - width) * 0.5f, (side - rise - drop) * 0.5f);
    const glm::vec2 back = corner + glm::vec2(width * 0.5f, 0.0f);
    const glm::vec2 right = corner + glm::vec2(width, rise * 0.5f);
    const glm::vec2 front = corner + glm::vec2(width * 0.5f, rise);
    const glm::vec2 left = corner + glm::vec2(0.0f, rise * 0.5f);
    const std::array<Face, 3> faces{{{left, back - left, front - left, topTile, 1.0f},
                                     {left, front - left, {0.0f, drop}, sideTile, 0.82f},
                                     {front, right - front, {0.0f, drop}, sideTile, 0.64f}}};

    auto icon = std::make_shared<platform::Texture2D>("BlockIcon", size, size);
    constexpr int kSamples = 4;  // per pixel side, for smooth edges
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Color sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 point(static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                          static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples);
                    for (const Face& face : faces) {
                        if (const std::optional<glm::vec2> st = OnFace(face, point)) {
                            const Color c = Sample(atlas, face, *st);
                            sum += Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
                            break;
                        }
                    }
                }
            }
            sum /= static_cast<float>(kSamples * kSamples);
            const Color straight = sum.a > 0.0f ? Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a) : Color(0.0f);
            icon->SetPixel(px, size - 1 - py, straight);
        }
    }
    return icon;
}

}  // namespace tools
