/*
 * Keeps the list of enabled raycasters and defines the order in which their merged hits are
 * ranked. Each key in Compare decides only when all the keys before it are equal.
 */
#include "platform/ui/BaseRaycaster.h"

#include <algorithm>
#include <climits>

#include "platform/core/EnabledList.h"

namespace platform {

const std::vector<BaseRaycaster*>& BaseRaycaster::Raycasters() { return EnabledList<BaseRaycaster>::Items(); }

bool BaseRaycaster::Compare(const RaycastResult& a, const RaycastResult& b) {
    const BaseRaycaster* moduleA = a.module.Get();
    const BaseRaycaster* moduleB = b.module.Get();
    // A hit whose raycaster is gone gets the lowest priority, so it sorts behind hits of living
    // ones.
    const int priorityA = moduleA ? moduleA->SortOrderPriority() : INT_MIN;
    const int priorityB = moduleB ? moduleB->SortOrderPriority() : INT_MIN;
    if (priorityA != priorityB) return priorityA > priorityB;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    const int renderA = moduleA ? moduleA->RenderOrderPriority() : INT_MIN;
    const int renderB = moduleB ? moduleB->RenderOrderPriority() : INT_MIN;
    if (renderA != renderB) return renderA > renderB;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    // The index settles full ties, so equal hits keep a fixed order.
    return a.index < b.index;
}

void BaseRaycaster::OnEnable() { EnabledList<BaseRaycaster>::Add(*this); }

void BaseRaycaster::OnDisable() { EnabledList<BaseRaycaster>::Remove(*this); }

}  // namespace platform
