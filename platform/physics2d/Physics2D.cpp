#include "platform/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/EnabledList.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

bool InMask(const Collider2D& collider, int layerMask) {
    const int layer = collider.GetGameObject().Layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

bool Finite(glm::vec2 value) { return std::isfinite(value.x) && std::isfinite(value.y); }

// Nearer the camera (lower z) first, then the one enabled first.
bool QueryOrder(const Collider2D* a, const Collider2D* b) {
    const float za = a->GetTransform().Position().z;
    const float zb = b->GetTransform().Position().z;
    if (za != zb) return za < zb;
    return a->EnableOrder() < b->EnableOrder();
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(glm::vec2 point, int layerMask) {
    if (!Finite(point)) {
        EngineLog::Warning("Physics2D.OverlapPoint: the point is not finite; nothing is found");
        return nullptr;
    }
    Collider2D* first = nullptr;
    for (Collider2D* collider : Colliders()) {
        if (!InMask(*collider, layerMask) || !collider->OverlapPoint(point)) continue;
        if (!first || QueryOrder(collider, first)) first = collider;
    }
    return first;
}

int Physics2D::OverlapPointNonAlloc(glm::vec2 point, std::vector<Collider2D*>& results, int layerMask) {
    results.clear();
    if (!Finite(point)) {
        EngineLog::Warning("Physics2D.OverlapPointNonAlloc: the point is not finite; nothing is found");
        return 0;
    }
    for (Collider2D* collider : Colliders()) {
        if (InMask(*collider, layerMask) && collider->OverlapPoint(point)) results.push_back(collider);
    }
    std::sort(results.begin(), results.end(), &QueryOrder);
    return static_cast<int>(results.size());
}

RaycastHit2D Physics2D::Raycast(glm::vec2 origin, glm::vec2 direction, float /*distance*/, int layerMask) {
    if (direction != glm::vec2(0.0f)) {
        EngineLog::Error(
            fmt::format("Physics2D.Raycast: a ray along ({}, {}) needs the 2D physics engine; only a ray of zero length "
                        "(a point query) is answered, so nothing is found",
                        direction.x, direction.y));
        return {};
    }
    RaycastHit2D hit;
    hit.collider = OverlapPoint(origin, layerMask);
    if (hit.collider) hit.point = origin;
    return hit;
}

const std::vector<Collider2D*>& Physics2D::Colliders() { return EnabledList<Collider2D>::Items(); }

void Physics2D::Add(Collider2D& collider) { EnabledList<Collider2D>::Add(collider); }

void Physics2D::Remove(Collider2D& collider) { EnabledList<Collider2D>::Remove(collider); }

}  // namespace platform
