/*
 * Builds a polyline's triangles point by point in parallel vertex arrays and one index list.
 * Append relies on the end cap being the last thing in those arrays: it cuts them back to the mark
 * in endCap_, adds the join or start cap and the new segment, then marks and adds a new cap. Caps,
 * joins and the lone disc all come from AddFan. Width, colour and smoothness are baked in as
 * vertices are added, so changing them takes a Reset and a replay of the points.
 */
#include "platform/rendering/LineGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Points closer than this share of the width to the last one add nothing.
constexpr float kMergeShare = 0.001f;

// A quarter turn counter-clockwise: (1, 0) gives (0, 1).
glm::vec2 Left(glm::vec2 direction) { return glm::vec2(-direction.y, direction.x); }
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
float AngleOf(glm::vec2 v) { return std::atan2(v.y, v.x); }

}  // namespace

void LineGeometry::Reset(float width, Color32 color, int roundSegments) {
    halfWidth_ = width * 0.5f;
    color_ = color;
    roundSegments_ = std::max(roundSegments, kMinRoundSegments);
    points_.clear();
    length_ = 0.0f;
    Truncate({});
}

void LineGeometry::Append(glm::vec3 point) {
    if (points_.empty()) {
        points_.push_back(point);
        // Marked before the disc is added, so the second point removes the whole disc.
        endCap_ = {vertices_.size(), triangles_.size()};
        AddDisc(point);
        return;
    }
    const glm::vec3 last = points_.back();
    const glm::vec2 step(point.x - last.x, point.y - last.y);
    const float distance = glm::length(step);
    // Written as a negated test so that a NaN distance is skipped too. Distance is measured in xy,
    // so a point that differs in z alone adds nothing.
    if (!(distance > kMergeShare * 2.0f * halfWidth_)) return;
    const glm::vec2 direction = step / distance;

    Truncate(endCap_);
    if (points_.size() == 1) {
        AddCap(last, -direction, 0.0f);
    } else {
        const glm::vec3 before = points_[points_.size() - 2];
        // Kept points are always apart in xy, so this direction has a length to normalize by.
        AddJoin(last, glm::normalize(glm::vec2(last.x - before.x, last.y - before.y)), direction, length_);
    }
    // With a width of 0.1, a step of 0.2 adds 2 to the length.
    const float uEnd = length_ + distance / (2.0f * halfWidth_);
    AddSegment(last, point, length_, uEnd);
    length_ = uEnd;
    points_.push_back(point);
    endCap_ = {vertices_.size(), triangles_.size()};
    AddCap(point, direction, length_);
}

uint32_t LineGeometry::AddVertex(glm::vec3 position, glm::vec2 uv) {
    vertices_.push_back(position);
    uvs_.push_back(uv);
    colors_.push_back(color_);
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void LineGeometry::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    triangles_.push_back(a);
    triangles_.push_back(b);
    triangles_.push_back(c);
}

void LineGeometry::AddFan(glm::vec3 center, float u, float from, float sweep, glm::vec2 across) {
    // Across turned a quarter clockwise. A rim point lies half a width from the centre, so its
    // coordinates differ from the hub's by at most 0.5.
    const glm::vec2 along(across.y, -across.x);
    const float width = 2.0f * halfWidth_;
    const uint32_t hub = AddVertex(center, {u, 0.5f});
    const int steps = StepsFor(sweep);
    for (int i = 0; i <= steps; ++i) {
        const float angle = from + sweep * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 offset = halfWidth_ * glm::vec2(std::cos(angle), std::sin(angle));
        const uint32_t rim =
            AddVertex(center + glm::vec3(offset, 0.0f), {u + glm::dot(offset, along) / width, 0.5f + glm::dot(offset, across) / width});
        // Rim vertices are added one after another, so rim - 1 is the previous one; the first has
        // no partner yet.
        if (i > 0) AddTriangle(hub, rim - 1, rim);
    }
}

void LineGeometry::AddDisc(glm::vec3 center) { AddFan(center, 0.0f, 0.0f, 2.0f * kPi, {0.0f, 1.0f}); }

void LineGeometry::AddSegment(glm::vec3 from, glm::vec3 to, float uFrom, float uTo) {
    const glm::vec2 direction = glm::normalize(glm::vec2(to.x - from.x, to.y - from.y));
    const glm::vec3 left(Left(direction) * halfWidth_, 0.0f);
    const uint32_t first = AddVertex(from - left, {uFrom, 0.0f});
    AddVertex(from + left, {uFrom, 1.0f});
    AddVertex(to - left, {uTo, 0.0f});
    AddVertex(to + left, {uTo, 1.0f});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 1, first + 3);
}

// The gap on the outer side of the turn: from the outer edge of the segment before to that of the one after.
void LineGeometry::AddJoin(glm::vec3 at, glm::vec2 before, glm::vec2 after, float u) {
    // Signed angle, positive for a left turn. Going from (1, 0) to (0, 1) it is pi/2, the outer
    // side is (0, -1), and the fan sweeps from -pi/2 to 0, ending on the right edge of the new
    // segment.
    const float turn = std::atan2(Cross(before, after), glm::dot(before, after));
    if (std::abs(turn) < 1e-4f) return;
    const glm::vec2 outer = turn > 0.0f ? -Left(before) : Left(before);
    AddFan(at, u, AngleOf(outer), turn, Left(after));
}

// A half disc facing `direction`, from the line's left edge round to its right one.
void LineGeometry::AddCap(glm::vec3 at, glm::vec2 direction, float u) { AddFan(at, u, AngleOf(Left(direction)), -kPi, Left(direction)); }

// The arrays are cut together to stay parallel. Triangles below the mark use vertices below it, so
// no index is left dangling.
void LineGeometry::Truncate(Mark mark) {
    vertices_.resize(mark.vertices);
    uvs_.resize(mark.vertices);
    colors_.resize(mark.vertices);
    triangles_.resize(mark.triangles);
}

int LineGeometry::StepsFor(float sweep) const {
    const float step = kPi / static_cast<float>(roundSegments_);
    // The small subtraction keeps rounding from adding a step: with 8 segments a half turn gives
    // 8, not 9. At least 1, as AddFan divides by it.
    return std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / step - 1e-4f)));
}

}  // namespace platform
