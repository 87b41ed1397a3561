#pragma once

namespace platform::software {

// Front faces are counter-clockwise on screen (y up); Back culls the clockwise ones, Front the others.
enum class CullMode { Off, Back, Front };

// With a the fragment's alpha and dst the target's colour:
//   Opaque              out = src
//   Alpha               rgb = src * a + dst * (1 - a),    alpha = a + dstA * (1 - a)
//   Additive            rgb = dst + src * a,              alpha = a + dstA * (1 - a)
//   PremultipliedAlpha  the fragment's rgb already carries its alpha: out = src + dst * (1 - a)
// in integers on bytes: src and a rounded to bytes first, each product over 255 rounded to nearest,
// sums capped at 255; the same bytes on every machine.
enum class BlendMode { Opaque, Alpha, Additive, PremultipliedAlpha };

enum class DepthTest { Always, Less, LessEqual };

struct RasterState {
    // The largest viewport or scissor coordinate and side accepted.
    static constexpr int kMaxCoordinate = 16384;

    CullMode cull = CullMode::Back;
    DepthTest depthTest = DepthTest::LessEqual;
    bool depthWrite = true;
    BlendMode blend = BlendMode::Opaque;
    // How many of the vertices' varyings (0..RasterVertex::kMaxVaryings) reach the fragments.
    int varyings = 0;
    // Pixels of the target drawn into (the camera's viewport); fragments outside it are dropped.
    // 0 x 0: the whole target.
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    // Optional scissor in target pixels (UI clipping); width < 0: none.
    int scissorX = 0, scissorY = 0, scissorWidth = -1, scissorHeight = -1;
};

}  // namespace platform::software
