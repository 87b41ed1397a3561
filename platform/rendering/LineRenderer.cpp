/*
 * Keeps a line's positions and derives its triangles, bounds and mesh from them. Adding a position
 * extends the geometry through Grow, while a change of width, colour, smoothness or the whole list
 * replays all positions through Rebuild. Both only mark the mesh stale; DrawnMesh refills it when
 * next asked, so several changes between two draws cost one refill.
 */
#include "platform/rendering/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

constexpr const char* kDefaultShader = "Sprites/Default";

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Clamped before scaling so the result fits a byte; 0.5 becomes 127.5 and rounds to 128.
uint8_t Byte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }
Color32 ToColor32(Color color) { return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}; }

}  // namespace

LineRenderer::LineRenderer() {
    SetSharedMaterial(std::make_shared<Material>(kDefaultShader));
    mesh_.MarkDynamic();
    geometry_.Reset(width_, ToColor32(color_), roundSegments_);
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        EngineLog::Error("LineRenderer.GetPosition: the index " + std::to_string(index) + " is not below the " +
                         std::to_string(PositionCount()) + " positions");
        return glm::vec3(0.0f);
    }
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::AddPosition(glm::vec3 position) {
    if (!Finite(position)) {
        EngineLog::Error("LineRenderer.AddPosition on '" + GetGameObject().Name() + "': the position is not finite; refused");
        return;
    }
    positions_.push_back(position);
    Grow(position);
}

void LineRenderer::SetPositions(std::span<const glm::vec3> positions) {
    // All positions are tested before the old ones are replaced. An empty span passes and clears
    // the line.
    if (!std::all_of(positions.begin(), positions.end(), Finite)) {
        EngineLog::Error("LineRenderer.SetPositions on '" + GetGameObject().Name() +
                         "': a position is not finite; the line stays as it was");
        return;
    }
    positions_.assign(positions.begin(), positions.end());
    Rebuild();
}

void LineRenderer::SetWidth(float width) {
    // The negated test also catches NaN. Zero must be kept out because LineGeometry divides by the
    // width.
    if (!(width > 0.0f) || !std::isfinite(width)) {
        EngineLog::Error("LineRenderer.SetWidth on '" + GetGameObject().Name() + "': a width must be finite and above zero; refused");
        return;
    }
    width_ = width;
    Rebuild();
}

void LineRenderer::SetColor(Color color) {
    color_ = color;
    Rebuild();
}

void LineRenderer::SetRoundSegments(int segments) {
    // Raised to the minimum here as well as in Reset, so the field holds the value really used.
    roundSegments_ = std::max(segments, LineGeometry::kMinRoundSegments);
    Rebuild();
}

const Mesh* LineRenderer::DrawnMesh() const {
    if (meshStale_) {
        mesh_.Clear();
        mesh_.SetVertices(geometry_.Vertices());
        mesh_.SetUvs(0, geometry_.Uvs());
        mesh_.SetColors32(geometry_.Colors());
        mesh_.SetTriangles(geometry_.Triangles(), 0);
        meshStale_ = false;
    }
    return &mesh_;
}

bool LineRenderer::LocalBounds(Bounds& bounds) const {
    // Without positions min_ and max_ mean nothing, so the caller's bounds stay untouched.
    if (positions_.empty()) return false;
    bounds = Bounds::MinMax(min_, max_);
    return true;
}

void LineRenderer::Rebuild() {
    geometry_.Reset(width_, ToColor32(color_), roundSegments_);
    for (size_t i = 0; i < positions_.size(); ++i) Grow(positions_[i]);
    // Needed when there are no positions: Grow then never runs, and the old line would stay in the
    // mesh.
    meshStale_ = true;
}

void LineRenderer::Grow(glm::vec3 position) {
    // The line reaches half its width round each point in xy and not at all in z. With a width of
    // 0.1, the point (1, 2, 0) spans (0.95, 1.95, 0) to (1.05, 2.05, 0).
    const glm::vec3 reach(width_ * 0.5f, width_ * 0.5f, 0.0f);
    // Must be read before Append, which adds the point. Empty after a Reset too, so a rebuild
    // starts the box afresh.
    const bool first = geometry_.Points().empty();
    min_ = first ? position - reach : glm::min(min_, position - reach);
    max_ = first ? position + reach : glm::max(max_, position + reach);
    geometry_.Append(position);
    meshStale_ = true;
}

}  // namespace platform
