#include "platform/physics/TriangleTree.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace platform {
namespace {

constexpr int kBins = 16;
// A run this short is a leaf without weighing a split; a longer one only when a split costs more.
constexpr size_t kSmallRun = 2;
constexpr size_t kLongestRun = 8;
// Below this depth the splits halve the run, so no tree is deeper than about 80.
constexpr int kSurfaceSplitDepth = 48;
constexpr int kWalkDepth = 256;
// Boxes grow by this share of their size from the origin, so rounding in the slab test never
// loses a face that lies on a box's side.
constexpr float kBoxRoom = 1e-6f;
constexpr float kOutside = 3e38f;

struct Box {
    glm::vec3 min{INFINITY};
    glm::vec3 max{-INFINITY};

    void Grow(glm::vec3 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Grow(const Box& box) {
        min = glm::min(min, box.min);
        max = glm::max(max, box.max);
    }
    // Half the surface area; empty boxes have none.
    float HalfArea() const {
        const glm::vec3 size = glm::max(max - min, glm::vec3(0.0f));
        return size.x * size.y + size.y * size.z + size.z * size.x;
    }
    Box Roomy() const {
        const glm::vec3 room = (glm::max(glm::abs(min), glm::abs(max)) + 1.0f) * kBoxRoom;
        return Box{min - room, max + room};
    }
};

}  // namespace

// Binned splits by surface area (Wald, "On fast Construction of SAH-based Bounding Volume
// Hierarchies") make a binary tree; each node then takes the children of its largest inner children
// until it has four.
class TriangleTree::Builder {
public:
    Builder(TriangleTree& tree, const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices)
        : tree_(tree), vertices_(vertices), indices_(indices) {}

    void Build() {
        const size_t count = indices_.size() / 3;
        if (count == 0 || count > kMaxTriangles) return;
        items_.resize(count);
        Box all;
        for (size_t i = 0; i < count; ++i) {
            Item& item = items_[i];
            for (size_t corner = 0; corner < 3; ++corner) item.box.Grow(vertices_[indices_[3 * i + corner]]);
            item.center = (item.box.min + item.box.max) * 0.5f;
            item.index = static_cast<int32_t>(i);
            all.Grow(item.box);
        }
        const Box room = all.Roomy();
        tree_.rootMin_ = room.min;
        tree_.rootMax_ = room.max;
        tree_.triangles_.reserve(count);
        const int root = Split(0, count, all, 0);
        tree_.root_ = Collapse(root);
    }

private:
    struct Item {
        Box box;
        glm::vec3 center;
        int32_t index;
    };
    struct Bin {
        Box box;
        size_t count = 0;
    };
    // A node of the binary tree: two children, or (no children) a leaf's run.
    struct Binary {
        Box box;
        int child[2] = {-1, -1};
        Ref run = 0;
        bool IsLeaf() const { return child[0] < 0; }
    };

    // The binary tree over items [begin, end), whose boxes make `bounds`; its node's index.
    int Split(size_t begin, size_t end, const Box& bounds, int depth) {
        const auto index = static_cast<int>(binary_.size());
        binary_.push_back(Binary{bounds, {-1, -1}, 0});
        const size_t middle = end - begin <= kSmallRun ? end : SplitBySurface(begin, end, bounds, depth);
        if (middle == end) {
            binary_[static_cast<size_t>(index)].run = Leaf(begin, end);
            return index;
        }
        Box left;
        Box right;
        for (size_t i = begin; i < middle; ++i) left.Grow(items_[i].box);
        for (size_t i = middle; i < end; ++i) right.Grow(items_[i].box);
        const int first = Split(begin, middle, left, depth + 1);
        const int second = Split(middle, end, right, depth + 1);
        binary_[static_cast<size_t>(index)].child[0] = first;
        binary_[static_cast<size_t>(index)].child[1] = second;
        return index;
    }

    // Where the items are parted (end: they stay one leaf), the items reordered so.
    size_t SplitBySurface(size_t begin, size_t end, const Box& bounds, int depth) {
        const size_t count = end - begin;
        Box centers;
        for (size_t i = begin; i < end; ++i) centers.Grow(items_[i].center);
        const glm::vec3 spread = centers.max - centers.min;
        const int widest = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
        if (!(spread[widest] > 0.0f)) return count <= kLongestRun ? end : begin + count / 2;  // all at one centre
        if (depth >= kSurfaceSplitDepth) return SplitInHalf(begin, end, widest);
        float bestCost = INFINITY;
        int bestAxis = widest;
        int bestBin = kBins / 2;
        for (int axis = 0; axis < 3; ++axis) {
            if (!(spread[axis] > 0.0f)) continue;
            std::array<Bin, kBins> bins{};
            const float toBin = static_cast<float>(kBins) / spread[axis];
            for (size_t i = begin; i < end; ++i) {
                Bin& bin = bins[BinOf(items_[i].center[axis], centers.min[axis], toBin)];
                bin.box.Grow(items_[i].box);
                ++bin.count;
            }
            // The cost of the part below each plane, then with the part above it added.
            std::array<float, kBins> belowCost{};
            Box below;
            size_t belowCount = 0;
            for (size_t b = 0; b + 1 < kBins; ++b) {
                below.Grow(bins[b].box);
                belowCount += bins[b].count;
                belowCost[b] = below.HalfArea() * static_cast<float>(belowCount);
            }
            Box above;
            size_t aboveCount = 0;
            for (size_t b = kBins - 1; b > 0; --b) {
                above.Grow(bins[b].box);
                aboveCount += bins[b].count;
                const float cost = belowCost[b - 1] + above.HalfArea() * static_cast<float>(aboveCount);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestAxis = axis;
                    bestBin = static_cast<int>(b);
                }
            }
        }
        // A node costs about one triangle test; a leaf costs one per triangle.
        const float splitCost = 1.0f + bestCost / std::max(bounds.HalfArea(), 1e-30f);
        if (count <= kLongestRun && !(splitCost < static_cast<float>(count))) return end;
        const float toBin = static_cast<float>(kBins) / spread[bestAxis];
        const auto middle = std::partition(At(begin), At(end), [&](const Item& item) {
            return static_cast<int>(BinOf(item.center[bestAxis], centers.min[bestAxis], toBin)) < bestBin;
        });
        const auto split = static_cast<size_t>(middle - items_.begin());
        return split == begin || split == end ? SplitInHalf(begin, end, widest) : split;
    }

    size_t SplitInHalf(size_t begin, size_t end, int axis) {
        const size_t middle = begin + (end - begin) / 2;
        std::nth_element(At(begin), At(middle), At(end), [axis](const Item& a, const Item& b) { return a.center[axis] < b.center[axis]; });
        return middle;
    }

    std::vector<Item>::iterator At(size_t i) { return items_.begin() + static_cast<std::ptrdiff_t>(i); }

    static size_t BinOf(float center, float low, float toBin) {
        return static_cast<size_t>(std::clamp(static_cast<int>((center - low) * toBin), 0, kBins - 1));
    }

    Ref Leaf(size_t begin, size_t end) {
        assert(end > begin && end - begin <= (kLeaf >> kRunShift));
        const auto first = static_cast<Ref>(tree_.triangles_.size());
        for (size_t i = begin; i < end; ++i) {
            const auto corner = [&](size_t c) { return vertices_[indices_[3 * static_cast<size_t>(items_[i].index) + c]]; };
            const glm::vec3 v0 = corner(0);
            tree_.triangles_.push_back(Triangle{v0, corner(1) - v0, corner(2) - v0, items_[i].index});
        }
        return kLeaf | (static_cast<Ref>(end - begin - 1) << kRunShift) | first;
    }

    // The four-wide node of a binary node's subtree, its children made first (depth first).
    Ref Collapse(int index) {
        const Binary& top = binary_[static_cast<size_t>(index)];
        if (top.IsLeaf()) return top.run;
        std::array<int, kWidth> lanes{top.child[0], top.child[1], -1, -1};
        int used = 2;
        while (used < kWidth) {
            int widest = -1;
            float widestArea = -1.0f;
            for (int lane = 0; lane < used; ++lane) {
                const Binary& child = binary_[static_cast<size_t>(lanes[static_cast<size_t>(lane)])];
                if (!child.IsLeaf() && child.box.HalfArea() > widestArea) {
                    widest = lane;
                    widestArea = child.box.HalfArea();
                }
            }
            if (widest < 0) break;
            const Binary& opened = binary_[static_cast<size_t>(lanes[static_cast<size_t>(widest)])];
            lanes[static_cast<size_t>(widest)] = opened.child[0];
            lanes[static_cast<size_t>(used++)] = opened.child[1];
        }
        const auto node = static_cast<Ref>(tree_.nodes_.size());
        tree_.nodes_.emplace_back();
        for (size_t lane = 0; lane < kWidth; ++lane) {
            Box box{glm::vec3(kOutside), glm::vec3(-kOutside)};
            Ref child = 0;
            if (lane < static_cast<size_t>(used)) {
                box = binary_[static_cast<size_t>(lanes[lane])].box.Roomy();
                child = Collapse(lanes[lane]);
            }
            Node& at = tree_.nodes_[node];
            for (int axis = 0; axis < 3; ++axis) {
                at.bounds[axis][lane] = box.min[axis];
                at.bounds[3 + axis][lane] = box.max[axis];
            }
            at.child[lane] = child;
        }
        return node;
    }

    TriangleTree& tree_;
    const std::vector<glm::vec3>& vertices_;
    const std::vector<uint32_t>& indices_;
    std::vector<Item> items_;
    std::vector<Binary> binary_;
};

TriangleTree::TriangleTree(const std::vector<glm::vec3>& vertices, const std::vector<uint32_t>& indices) {
    Builder(*this, vertices, indices).Build();
}

// Slab tests (Williams et al., "An Efficient and Robust Ray-Box Intersection Algorithm") of all four
// children at once; the children met are walked nearest first, and the walk ends when nothing left
// on it can be nearer than the hit.
bool TriangleTree::Raycast(glm::vec3 from, glm::vec3 to, TriangleHit& hit) const {
    if (triangles_.empty()) return false;
    const glm::vec3 along = to - from;
    glm::vec3 inverse;
    // For each axis, the sides of a box the segment meets first and last, and the segment's lanes.
    std::array<size_t, 3> nearSide{};
    std::array<size_t, 3> farSide{};
    std::array<Lanes, 3> start{};
    std::array<Lanes, 3> scale{};
    for (int axis = 0; axis < 3; ++axis) {
        const auto a = static_cast<size_t>(axis);
        inverse[axis] = along[axis] != 0.0f ? 1.0f / along[axis] : 1e30f;
        nearSide[a] = inverse[axis] < 0.0f ? 3 + a : a;
        farSide[a] = inverse[axis] < 0.0f ? a : 3 + a;
        start[a] = Lanes{} + from[axis];
        scale[a] = Lanes{} + inverse[axis];
    }
    float rootEntry = 0.0f;
    float rootExit = hit.fraction;
    for (int axis = 0; axis < 3; ++axis) {
        float t0 = (rootMin_[axis] - from[axis]) * inverse[axis];
        float t1 = (rootMax_[axis] - from[axis]) * inverse[axis];
        if (t0 > t1) std::swap(t0, t1);
        rootEntry = std::max(rootEntry, t0);
        rootExit = std::min(rootExit, t1);
    }
    if (!(rootEntry <= rootExit)) return false;
    struct Pending {
        Ref ref;
        float entry;
    };
    std::array<Pending, kWalkDepth> stack;
    int depth = 0;
    stack[depth++] = {root_, rootEntry};
    bool found = false;
    while (depth > 0) {
        const auto [ref, reached] = stack[--depth];
        if (reached > hit.fraction) continue;
        if ((ref & kLeaf) != 0) {
            const Ref first = ref & ((1u << kRunShift) - 1);
            const Ref end = first + ((ref & ~kLeaf) >> kRunShift) + 1;
            for (Ref i = first; i < end; ++i) found = HitsTriangle(triangles_[i], from, along, hit) || found;
            continue;
        }
        const Node& node = nodes_[ref];
        Lanes entry = Lanes{} + 0.0f;
        Lanes exit = Lanes{} + hit.fraction;
        for (size_t axis = 0; axis < 3; ++axis) {
            const Lanes near = (node.bounds[nearSide[axis]] - start[axis]) * scale[axis];
            const Lanes far = (node.bounds[farSide[axis]] - start[axis]) * scale[axis];
            entry = entry > near ? entry : near;
            exit = exit < far ? exit : far;
        }
        // The children met, pushed farthest first so the nearest is walked first.
        std::array<Pending, kWidth> met;
        int count = 0;
        for (size_t lane = 0; lane < kWidth; ++lane) {
            if (!(entry[lane] <= exit[lane])) continue;
            int at = count++;
            for (; at > 0 && met[static_cast<size_t>(at - 1)].entry < entry[lane]; --at)
                met[static_cast<size_t>(at)] = met[static_cast<size_t>(at - 1)];
            met[static_cast<size_t>(at)] = Pending{node.child[lane], entry[lane]};
            Prefetch(node.child[lane]);
        }
        assert(depth + count <= kWalkDepth);
        for (int i = 0; i < count; ++i) stack[depth++] = met[static_cast<size_t>(i)];
    }
    return found;
}

// The memory of a child asked for ahead, so the children met are fetched side by side.
void TriangleTree::Prefetch(Ref ref) const {
    if ((ref & kLeaf) != 0) {
        __builtin_prefetch(&triangles_[ref & ((1u << kRunShift) - 1)]);
    } else {
        __builtin_prefetch(&nodes_[ref]);
        __builtin_prefetch(&nodes_[ref].child);
    }
}

// Möller and Trumbore's test, "Fast, Minimum Storage Ray/Triangle Intersection", from the front only.
bool TriangleTree::HitsTriangle(const Triangle& triangle, glm::vec3 from, glm::vec3 along, TriangleHit& hit) {
    const glm::vec3 p = glm::cross(along, triangle.edge2);
    const float det = glm::dot(triangle.edge1, p);
    if (!(det > 0.0f)) return false;
    const float inverse = 1.0f / det;
    const glm::vec3 s = from - triangle.v0;
    const float u = glm::dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) return false;
    const glm::vec3 q = glm::cross(s, triangle.edge1);
    const float v = glm::dot(along, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return false;
    const float t = glm::dot(triangle.edge2, q) * inverse;
    if (!(t >= 0.0f && t < hit.fraction)) return false;
    hit.fraction = t;
    hit.triangle = triangle.index;
    hit.normal = glm::normalize(glm::cross(triangle.edge1, triangle.edge2));
    return true;
}

}  // namespace platform
