#include "tools/content-packer/BlockAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/Texture2D.h"
#include "tools/content-packer/ContentPacker.h"

namespace tools {
namespace {

using platform::Color;
constexpr int N = BlockAtlas::kTexels;

// A fixed hash of a texel and a salt, 0..1: the same texture on every run.
float Noise(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ (salt + 1u) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

Color Rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }

Color Shade(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f), std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

Color Mix(Color a, Color b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// The colour with a brightness noise of +-amount per texel.
Color Grain(Color base, int x, int y, uint32_t salt, float amount) {
    return Shade(base, 1.0f + (Noise(x, y, salt) - 0.5f) * 2.0f * amount);
}

// A raised face: a lighter rim at the top and left, a darker one at the bottom and right.
Color Bevel(Color c, int x, int y) {
    if (x == 0 || y == 0) return Shade(c, 1.18f);
    if (x == N - 1 || y == N - 1) return Shade(c, 0.78f);
    return c;
}

// The painters take a texel (x, y), y from the tile's top edge, and give its colour.
using Painter = std::function<Color(int x, int y)>;

Color GrassTop(int x, int y) {
    if (Noise(x, y, 2) > 0.9f) return Rgb(0.52f, 0.86f, 0.32f);
    return Grain(Rgb(0.36f, 0.72f, 0.24f), x, y, 1, 0.12f);
}

Color Dirt(int x, int y) {
    const float speck = Noise(x, y, 4);
    if (speck > 0.92f) return Rgb(0.40f, 0.26f, 0.15f);
    if (speck < 0.05f) return Rgb(0.68f, 0.52f, 0.36f);
    return Grain(Rgb(0.56f, 0.38f, 0.22f), x, y, 3, 0.12f);
}

// Dirt under a green band of ragged depth.
Color GrassSide(int x, int y) {
    const int depth = 3 + static_cast<int>(Noise(x, 0, 5) * 3.0f);
    if (y < depth) return GrassTop(x, y);
    if (y == depth && Noise(x, 1, 6) > 0.5f) return Rgb(0.28f, 0.55f, 0.18f);
    return Dirt(x, y);
}

Color Stone(int x, int y) {
    const float speck = Noise(x, y, 8);
    if (speck > 0.9f) return Rgb(0.44f, 0.44f, 0.46f);
    if (speck < 0.06f) return Rgb(0.70f, 0.70f, 0.70f);
    return Grain(Rgb(0.58f, 0.58f, 0.60f), x, y, 7, 0.08f);
}

// Round stones in dark mortar: the texels nearly as close to a second stone centre as to their own.
Color Cobblestone(int x, int y) {
    constexpr int kCell = 6;
    float nearest = 1e9f, second = 1e9f;
    int stone = 0;
    for (int cy = -1; cy <= 3; ++cy) {
        for (int cx = -1; cx <= 3; ++cx) {
            const float px = (static_cast<float>(cx) + 0.2f + 0.6f * Noise(cx, cy, 30)) * kCell;
            const float py = (static_cast<float>(cy) + 0.2f + 0.6f * Noise(cx, cy, 31)) * kCell;
            const float d = std::hypot(px - static_cast<float>(x) - 0.5f, py - static_cast<float>(y) - 0.5f);
            if (d < nearest) {
                second = nearest;
                nearest = d;
                stone = cx * 7 + cy;
            } else if (d < second) {
                second = d;
            }
        }
    }
    if (second - nearest < 1.2f) return Rgb(0.30f, 0.30f, 0.32f);
    return Grain(Shade(Rgb(0.56f, 0.56f, 0.58f), 0.85f + 0.3f * Noise(stone, 0, 32)), x, y, 33, 0.06f);
}

Color Sand(int x, int y) {
    if (Noise(x, y, 41) > 0.93f) return Rgb(0.84f, 0.73f, 0.44f);
    return Grain(Rgb(0.94f, 0.86f, 0.58f), x, y, 40, 0.06f);
}

Color Snow(int x, int y) {
    if (Noise(x, y, 43) > 0.92f) return Rgb(0.84f, 0.90f, 0.97f);
    return Grain(Rgb(0.96f, 0.97f, 1.0f), x, y, 42, 0.03f);
}

// Glowing rivers of orange and yellow on dark red.
Color Lava(int x, int y) {
    const float wave = 0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.9f + std::sin(static_cast<float>(y) * 0.7f) * 2.0f);
    const float heat = 0.6f * wave + 0.4f * Noise(x / 2, y / 2, 50);
    if (heat > 0.8f) return Rgb(1.0f, 0.86f, 0.30f);
    return Mix(Rgb(0.72f, 0.14f, 0.03f), Rgb(1.0f, 0.50f, 0.05f), heat);
}

// Bark: brown with dark vertical furrows.
Color WoodSide(int x, int y) {
    const Color bark = Rgb(0.44f, 0.30f, 0.16f);
    if (Noise(x, 0, 60) > 0.62f) return Grain(Shade(bark, 0.72f), x, y / 3, 61, 0.06f);
    return Grain(bark, x, y / 3, 62, 0.08f);
}

// A cut log: growth rings inside a bark rim.
Color WoodTop(int x, int y) {
    const float dx = static_cast<float>(x) - 7.5f;
    const float dy = static_cast<float>(y) - 7.5f;
    if (std::max(std::abs(dx), std::abs(dy)) > 6.5f) return WoodSide(x, y);
    const int ring = static_cast<int>(std::hypot(dx, dy) * 0.8f + Noise(x, y, 63) * 0.5f);
    return ring % 2 == 0 ? Rgb(0.80f, 0.62f, 0.38f) : Rgb(0.64f, 0.46f, 0.26f);
}

// Boards four texels high with dark seams, each board a little lighter or darker.
Painter Planks(Color wood) {
    return [wood](int x, int y) {
        const int board = y / 4;
        if (y % 4 == 3 || x == (board * 5 + 3) % N) return Shade(wood, 0.62f);
        return Grain(Shade(wood, 0.94f + 0.12f * Noise(board, 0, 70)), x / 3, y, 71, 0.05f);
    };
}

// Bricks of brickWidth x brickHeight texels in mortar, every other row shifted by half a brick.
Painter Bricks(Color brick, Color mortar, int brickWidth, int brickHeight) {
    return [=](int x, int y) {
        const int row = y / brickHeight;
        const int shifted = x + (row % 2) * brickWidth / 2;
        if (y % brickHeight == brickHeight - 1 || shifted % brickWidth == brickWidth - 1) return mortar;
        const int index = shifted / brickWidth + row * 3;
        const Color own = Shade(brick, 0.9f + 0.2f * Noise(index, 0, 80));
        return Grain(y % brickHeight == 0 ? Shade(own, 1.12f) : own, x, y, 81, 0.05f);
    };
}

// A white frame round pale blue panes with two glints.
Color Glass(int x, int y) {
    if (x == 0 || y == 0 || x == N - 1 || y == N - 1) return Rgb(0.92f, 0.96f, 1.0f);
    if (x + y == 6 || x + y == 7 || x + y == 10) return Rgb(1.0f, 1.0f, 1.0f, 0.85f);
    return Rgb(0.70f, 0.88f, 0.98f, 0.35f);
}

// A lantern: a golden frame round a glow that is brightest in the middle.
Color LightBlock(int x, int y) {
    if (x == 0 || y == 0 || x == N - 1 || y == N - 1) return Rgb(0.80f, 0.55f, 0.18f);
    const float d = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f);
    return Mix(Rgb(1.0f, 1.0f, 0.86f), Rgb(1.0f, 0.78f, 0.25f), d / 8.0f);
}

// Leaves of one colour, with dark gaps and bright leaf tips.
Painter Leaves(Color leaf, uint32_t salt) {
    return [leaf, salt](int x, int y) {
        const float n = Noise(x, y, 90 + salt);
        if (n < 0.13f) return Shade(leaf, 0.55f);
        if (n > 0.86f) return Shade(leaf, 1.28f);
        return Grain(leaf, x, y, 95 + salt, 0.1f);
    };
}

// Blue, rather translucent, with lighter ripples.
Color Water(int x, int y) {
    const int wave = static_cast<int>(std::lround(1.5f * std::sin(static_cast<float>(x) * 0.8f + static_cast<float>(y) * 0.4f)));
    if ((y + wave + 5) % 5 == 0) return Rgb(0.58f, 0.80f, 1.0f, 0.75f);
    return Grain(Rgb(0.20f, 0.46f, 0.92f, 0.62f), x, y, 100, 0.05f);
}

Painter Plain(Color color, uint32_t salt) {
    return [color, salt](int x, int y) { return Bevel(Grain(color, x, y, 110 + salt, 0.04f), x, y); };
}

// Digits of three by five dots, each row's dots as the bits 4, 2, 1 from the left.
constexpr std::array<std::array<uint8_t, 5>, 10> kDigits{{{7, 5, 5, 5, 7},
                                                          {2, 6, 2, 2, 7},
                                                          {7, 1, 7, 4, 7},
                                                          {7, 1, 7, 1, 7},
                                                          {5, 5, 7, 1, 1},
                                                          {7, 4, 7, 1, 7},
                                                          {7, 4, 7, 5, 7},
                                                          {7, 1, 1, 1, 1},
                                                          {7, 5, 7, 5, 7},
                                                          {7, 5, 7, 1, 7}}};

// A light grey block showing its number in dark digits of two by two texels per dot (two digits
// closer together, to fit).
Painter Numbered(int number) {
    const std::string text = std::to_string(number);
    return [text](int x, int y) {
        const Color paper = Bevel(Rgb(0.90f, 0.90f, 0.88f), x, y);
        constexpr int kDot = 2;
        const int gap = text.size() > 1 ? 1 : 2;
        const int width = static_cast<int>(text.size()) * 3 * kDot + (static_cast<int>(text.size()) - 1) * gap;
        const int left = (N - width) / 2;
        const int top = (N - 5 * kDot) / 2;
        const int gx = x - left;
        const int gy = (y - top) / kDot;
        if (gx < 0 || gx >= width || y < top || gy >= 5) return paper;
        const int glyph = gx / (3 * kDot + gap);
        const int column = (gx % (3 * kDot + gap)) / kDot;
        if (column >= 3) return paper;
        const uint8_t bits = kDigits[text[glyph] - '0'][gy];
        return (bits >> (2 - column)) & 1u ? Rgb(0.18f, 0.18f, 0.24f) : paper;
    };
}

struct Tile {
    int column;
    int row;  // from the bottom
    Painter paint;
};

// Where each face lies; the block definitions (content/Voxel/Blocks.json) name these places.
std::vector<Tile> Layout() {
    std::vector<Tile> tiles = {
        {0, 7, GrassTop},
        {1, 7, GrassSide},
        {2, 7, Dirt},
        {3, 7, Stone},
        {4, 7, Cobblestone},
        {5, 7, Sand},
        {6, 7, Snow},
        {7, 7, Lava},
        {0, 6, WoodSide},
        {1, 6, WoodTop},
        {2, 6, Planks(Rgb(0.78f, 0.60f, 0.36f))},
        {3, 6, Planks(Rgb(0.46f, 0.31f, 0.18f))},
        {4, 6, Bricks(Rgb(0.72f, 0.28f, 0.18f), Rgb(0.80f, 0.78f, 0.74f), 8, 4)},
        {5, 6, Bricks(Rgb(0.60f, 0.60f, 0.62f), Rgb(0.36f, 0.36f, 0.38f), 8, 8)},
        {6, 6, Glass},
        {7, 6, LightBlock},
        {0, 5, Leaves(Rgb(0.20f, 0.56f, 0.16f), 0)},
        {1, 5, Leaves(Rgb(0.50f, 0.82f, 0.26f), 1)},
        {2, 5, Leaves(Rgb(0.26f, 0.48f, 0.86f), 2)},
        {3, 5, Leaves(Rgb(0.86f, 0.28f, 0.20f), 3)},
        {4, 5, Water},
        {5, 5, Plain(Rgb(0.97f, 0.97f, 0.97f), 0)},
    };
    // The bright blocks: red, orange, yellow, green, blue, purple, pink, white, black, grey.
    const std::array<Color, 10> colours{
        Rgb(0.90f, 0.16f, 0.16f), Rgb(1.0f, 0.55f, 0.08f), Rgb(1.0f, 0.88f, 0.12f),  Rgb(0.22f, 0.76f, 0.22f), Rgb(0.16f, 0.40f, 0.92f),
        Rgb(0.58f, 0.26f, 0.80f), Rgb(1.0f, 0.52f, 0.76f), Rgb(0.96f, 0.96f, 0.96f), Rgb(0.14f, 0.14f, 0.16f), Rgb(0.52f, 0.52f, 0.54f)};
    for (int i = 0; i < 10; ++i) tiles.push_back({i % 8, 4 - i / 8, Plain(colours[i], static_cast<uint32_t>(i + 1))});
    // The numbered blocks 1..16 follow the last colour.
    for (int number = 1; number <= 16; ++number) {
        const int place = 10 + number - 1;
        tiles.push_back({place % 8, 4 - place / 8, Numbered(number)});
    }
    return tiles;
}

}  // namespace

std::shared_ptr<platform::Texture2D> BlockAtlas::Draw(int tileSize) {
    if (tileSize < kTexels || tileSize > kMaxTileSize || tileSize % kTexels != 0) {
        throw PackError("the tile size " + std::to_string(tileSize) + " is not a multiple of " + std::to_string(kTexels) + " up to " +
                        std::to_string(kMaxTileSize));
    }
    auto atlas = std::make_shared<platform::Texture2D>("BlockAtlas", kTiles * tileSize, kTiles * tileSize);
    const int texel = tileSize / kTexels;
    for (const Tile& tile : Layout()) {
        for (int py = 0; py < tileSize; ++py) {
            for (int px = 0; px < tileSize; ++px) {
                const Color color = tile.paint(px / texel, py / texel);
                atlas->SetPixel(tile.column * tileSize + px, tile.row * tileSize + tileSize - 1 - py, color);
            }
        }
    }
    return atlas;
}

}  // namespace tools
