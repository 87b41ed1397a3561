#include "games/pipoloop/levels/TilePainter.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/math/Color.h"

namespace games::pipoloop {
namespace {

using platform::Color;

constexpr float kHalf = TilePainter::kPixels / 2.0f;
constexpr float kCornerRadius = 18.0f;
constexpr float kInset = 3.0f;  // transparent gap between neighbouring tiles
constexpr float kRim = 5.0f;    // the tile's darker edge
constexpr float kPipeRadius = 17.0f;
constexpr float kPipeOutline = 5.0f;
constexpr float kStoneRadius = 34.0f;

const Color kTileFill{1.0f, 0.95f, 0.80f, 1.0f};
const Color kTileRim{0.93f, 0.72f, 0.45f, 1.0f};
const Color kFixedFill{0.84f, 0.86f, 0.90f, 1.0f};
const Color kFixedRim{0.55f, 0.58f, 0.66f, 1.0f};
const Color kDryPipe{0.62f, 0.66f, 0.74f, 1.0f};
const Color kWetPipe{0.20f, 0.62f, 1.0f, 1.0f};
const Color kPipeEdge{0.25f, 0.28f, 0.36f, 1.0f};
const Color kStone{0.58f, 0.52f, 0.48f, 1.0f};

// Where an arm of that code ends, from the centre (texture rows run bottom to top, so "down" is -y).
glm::vec2 ArmEnd(int32_t code) {
    switch (code) {
        case 0:
            return {kHalf, 0.0f};
        case 1:
            return {0.0f, -kHalf};
        case 2:
            return {-kHalf, 0.0f};
        default:
            return {0.0f, kHalf};
    }
}

// Signed distance from p to the rounded square of the tile.
float TileDistance(glm::vec2 p) {
    const glm::vec2 q = glm::abs(p) - glm::vec2(kHalf - kInset - kCornerRadius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - kCornerRadius;
}

// Distance from p to the nearest arm (each a segment from the centre), or to the hub alone.
float PipeDistance(glm::vec2 p, std::span<const int32_t> openings) {
    float nearest = glm::length(p);
    for (int32_t code : openings) {
        const glm::vec2 end = ArmEnd(code);
        const float along = std::clamp(glm::dot(p, end) / glm::dot(end, end), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::length(p - end * along));
    }
    return nearest;
}

// Blends `top` over `base` by how far inside (negative distance) the pixel is, over one pixel.
Color Over(Color base, Color top, float distance) {
    const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f) * top.a;
    return {glm::mix(glm::vec3(base), glm::vec3(top), coverage), std::max(base.a, coverage)};
}

Color Shade(glm::vec2 p, std::span<const int32_t> openings, TilePainter::Look look) {
    const float tile = TileDistance(p);
    Color pixel{0.0f};
    pixel = Over(pixel, look.fixed ? kFixedRim : kTileRim, tile);
    pixel = Over(pixel, look.fixed ? kFixedFill : kTileFill, tile + kRim);
    if (openings.empty()) return Over(pixel, kStone, glm::length(p) - kStoneRadius);
    // Arms run to the picture's edge, across the gap, so two joined tiles read as one pipe.
    const float pipe = PipeDistance(p, openings);
    pixel = Over(pixel, kPipeEdge, pipe - kPipeRadius - kPipeOutline);
    return Over(pixel, look.lit ? kWetPipe : kDryPipe, pipe - kPipeRadius);
}

template <class Shader>
std::shared_ptr<platform::Sprite> PaintSquare(float side, Shader shade) {
    auto texture = std::make_shared<platform::Texture2D>("PipoloopTile", TilePainter::kPixels, TilePainter::kPixels);
    for (int y = 0; y < TilePainter::kPixels; ++y) {
        for (int x = 0; x < TilePainter::kPixels; ++x) {
            texture->SetPixel(x, y, shade(glm::vec2{static_cast<float>(x) + 0.5f - kHalf, static_cast<float>(y) + 0.5f - kHalf}));
        }
    }
    return platform::Sprite::Create(std::move(texture), {}, {0.5f, 0.5f}, static_cast<float>(TilePainter::kPixels) / side);
}

}  // namespace

std::shared_ptr<platform::Sprite> TilePainter::Paint(std::span<const int32_t> openings, Look look, float side) {
    return PaintSquare(side, [openings, look](glm::vec2 p) { return Shade(p, openings, look); });
}

std::shared_ptr<platform::Sprite> TilePainter::PaintPanel() {
    return PaintSquare(1.0f, [](glm::vec2 p) { return Over(Color{1.0f, 1.0f, 1.0f, 0.0f}, Color{1.0f}, TileDistance(p)); });
}

}  // namespace games::pipoloop
