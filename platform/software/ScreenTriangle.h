#pragma once

#include <cstdint>
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/rendering/shading/FragmentSpan.h"
#include "platform/rendering/shading/RasterState.h"
#include "platform/rendering/shading/RasterVertex.h"
#include "platform/software/FragmentStage.h"
#include "platform/software/FrameTarget.h"
#include "platform/software/PixelRect.h"

namespace platform::software {

// A vertex placed on a viewport once, for every triangle that uses it: snapped to 1/256 pixel, with
// the reciprocal of its w and its depth.
struct ScreenVertex {
    int32_t x = 0;
    int32_t y = 0;
    float q = 1.0f;
    float depth = 0.0f;
    // The clip planes it lies beyond (see TriangleClipper); placed only when there are none.
    uint8_t outside = 0;
    bool finite = true;
    // Inside the planes and within reach of the target; false also when outside.
    bool placed = false;

    // Fills every field of out[i] from vertices[i], for all of them; the guard band is that of the
    // viewport. Built for the active vector level.
    static void PlaceAll(std::span<const RasterVertex> vertices, const PixelRect& viewport, ScreenVertex* out);
    // Only the placement (for a vertex inside the planes, as clipping makes them).
    static bool Place(const RasterVertex& vertex, const PixelRect& viewport, ScreenVertex& out);
};

struct ScreenTriangle;

// The covered pixels of consecutive triangles of one draw within a tile, gathered into spans that are
// shaded and written together, so that small triangles' rows of a few pixels share shader calls. A
// span's pixels never overlap, and each is written in the order its triangles came. Flush before
// anything else reads or writes the tile's pixels.
class TileSpans {
public:
    explicit TileSpans(const PixelRect& tile);
    TileSpans(const TileSpans&) = delete;
    TileSpans& operator=(const TileSpans&) = delete;

    const PixelRect& Tile() const { return tile_; }
    // Shades and writes the waiting pixels.
    void Flush();

    // For the rows of ScreenTriangle::Draw: the triangle whose rows come next, the part of the tile it
    // covers, with its attributes' steps per column (which must stay alive while its rows are added).
    void Begin(const ScreenTriangle& triangle, const PixelRect& covered, const FragmentStage& stage, const float* stepX);
    // The `count` pixels of row y from column x0 of the triangle begun, l1 and l2 the barycentrics
    // of the first.
    void Add(int y, int x0, int count, float l1, float l2);

private:
    // The pixels of the row that pass the depth test, from `at` on, the first's depth given: their
    // depths, and their offsets from x0 in x when not all passed. How many they are.
    template <int kMost>
    int KeepPassing(int y, int x0, int count, float startDepth, int at);
    // Add for a count of at most kMost.
    template <int kMost>
    void AddRun(int y, int x0, int count, float l1, float l2);

    PixelRect tile_;
    const ScreenTriangle* triangle_ = nullptr;
    const FragmentStage* stage_ = nullptr;
    const float* stepX_ = nullptr;
    // What the waiting pixels' triangles share.
    bool perspective_ = false;
    bool constantColor_ = false;
    int varyings_ = 0;
    glm::vec4 color_{1.0f};
    // Tile rows [first, end); empty when first is not below end.
    struct Rows {
        int first = FragmentSpan::kMaxPixels;
        int end = 0;
    };
    // The columns of each tile row that waiting pixels' rows cover, and the rows of the triangles
    // they came from; the rows of the tile the triangle begun covers.
    uint64_t covered_[FragmentSpan::kMaxPixels] = {};
    Rows waitingRows_;
    Rows currentRows_;
    // 1 / w before the divide.
    float q_[FragmentSpan::kLanes];
    FragmentSpan span_;
};

// A clipped triangle placed on the target, ready to draw into any tile: vertices snapped to 1/256 pixel,
// integer edge functions with the top-left fill rule, and attribute planes over its barycentrics.
// The planes follow the triangle in memory, only as many rows as it uses (see Rows), so a batch keeps
// triangles of varying size one after another (Size).
struct alignas(16) ScreenTriangle {
    static constexpr int kSubPixelBits = 8;
    // How far past the viewport's edges vertices may lie before they are clipped.
    static constexpr int kGuardPixels = 4096;
    // The attributes, four to a row: u, v, 1 and depth (linear on screen); r, g, b, a when the colour
    // varies; then the varyings. All but depth are divided by w in perspective.
    static constexpr int kRowAttributes = 4;
    static constexpr int kMaxRows = 3;
    static constexpr int kMaxAttributes = kRowAttributes * kMaxRows;
    static constexpr int kW = 2;
    static constexpr int kDepth = 3;
    static constexpr int kColor = 4;
    // How a draw's triangles are set up: which faces are left out, how many varyings they carry and
    // whether depth is needed (tested, written or seen by a per-pixel function).
    struct Setting {
        CullMode cull = CullMode::Back;
        int varyings = 0;
        bool depth = true;
    };

    // Pixels [x0, x1) x [y0, y1), in the 16 bits a target's side needs.
    struct Box {
        uint16_t x0, y0, x1, y1;

        // A rectangle inside a target.
        static Box Of(const PixelRect& rect) {
            static_assert(FrameTarget::kMaxSize <= UINT16_MAX, "a target's sides fit 16 bits");
            return {static_cast<uint16_t>(rect.x0), static_cast<uint16_t>(rect.y0), static_cast<uint16_t>(rect.x1),
                    static_cast<uint16_t>(rect.y1)};
        }
        PixelRect Rect() const { return {x0, y0, x1, y1}; }
        PixelRect Intersect(const PixelRect& other) const { return Rect().Intersect(other); }
    };

    // The fields have no defaults: made in place in a batch, a triangle has every one written by Setup
    // (a clear only its command, box, rows and constantColor).

    // Edge i (opposite vertex i) at pixel (px, py) is -dy * 256 * px + dx * 256 * py + edgeConstant,
    // measured at the pixel's centre; the pixel is inside when every edge reaches its threshold.
    int64_t edgeConstant[3];
    int32_t dx[3];
    int32_t dy[3];
    float inverseArea;
    // No pixel's depth as the rows compute it (rounding included) lies below this: a triangle whose
    // nearest lies beyond every stored depth under it fails the depth test everywhere.
    float nearest;
    // The queued command it belongs to.
    uint32_t command;
    // The pixels it may cover, inside the draw's clip rectangle.
    Box box;
    bool perspective;
    // All corners share Color(): it is not interpolated and has no row; it follows the planes.
    bool constantColor;
    bool depth;
    uint8_t varyings;
    // Rows of attribute planes after it: 0 for a clear.
    uint8_t rows;
    // Bit i: edge i's threshold is 1 (a centre exactly on it lies outside), else 0.
    uint8_t thresholds;

    // The guard band for a viewport, in NDC units (1 = the viewport's edge).
    static glm::vec2 GuardBand(const PixelRect& viewport);

    // False when the triangle has no area, is culled, or covers no pixel of the area's clip rectangle.
    // The vertices (corners[0..2] of `vertices` and `placed`) must be placed (inside the planes, after
    // ClipTriangle where needed); `clip` is not empty. `out` must have room for kMaxScreenTriangleSize
    // bytes.
    static bool Setup(const RasterVertex* vertices, const ScreenVertex* placed, const uint32_t (&corners)[3], const PixelRect& clip,
                      const Setting& setting, ScreenTriangle& out);

    // Runs the fragment stage over the covered pixels inside the tile of `spans` (at most
    // FragmentSpan::kMaxPixels wide), built for the active vector level. The pixels may wait in
    // `spans` for those of the draw's next triangles.
    void Draw(const FragmentStage& stage, TileSpans& spans) const;

    int Attributes() const { return kRowAttributes * rows; }
    int FirstVarying() const { return constantColor ? kColor : kColor + kRowAttributes; }
    size_t Size() const {
        return sizeof(ScreenTriangle) + sizeof(float) * (3 * static_cast<size_t>(Attributes()) + (constantColor ? 4 : 0));
    }
    // l1 and l2 (the barycentrics of vertices 1 and 2) one pixel to the right.
    float SecondStep() const { return static_cast<float>(-int64_t{dy[1]} * (1 << kSubPixelBits)) * inverseArea; }
    float ThirdStep() const { return static_cast<float>(-int64_t{dy[2]} * (1 << kSubPixelBits)) * inverseArea; }
    // The corners' shared colour of a constantColor triangle, after its planes.
    const glm::vec4& Color() const { return *reinterpret_cast<const glm::vec4*>(Base() + 3 * Attributes()); }
    glm::vec4& Color() { return *reinterpret_cast<glm::vec4*>(Base() + 3 * Attributes()); }
    // attribute = Base()[k] + ToSecond()[k] * l1 + ToThird()[k] * l2.
    const float* Base() const { return reinterpret_cast<const float*>(this + 1); }
    const float* ToSecond() const { return Base() + Attributes(); }
    const float* ToThird() const { return Base() + 2 * Attributes(); }
    float* Base() { return reinterpret_cast<float*>(this + 1); }
};

// The most bytes a triangle and its planes take (a constant colour after the planes leaves out a row).
inline constexpr size_t kMaxScreenTriangleSize = sizeof(ScreenTriangle) + sizeof(float) * 3 * ScreenTriangle::kMaxAttributes;
static_assert(sizeof(ScreenTriangle) == 80, "a triangle's fields pack without holes");

}  // namespace platform::software
