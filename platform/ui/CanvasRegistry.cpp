/*
 * Keeps the enabled canvases and derives from them two cached lists: roots with an event camera
 * and roots without one. A version counter ties it together: adding, removing or marking a change
 * raises it, and the next request that finds it moved collects both lists again. The frame step
 * updates both lists of canvases, then rebuilds marked layouts, then meshes, so each stage works
 * from the results of the one before.
 */
#include "platform/ui/CanvasRegistry.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasMeshRenderer.h"
#include "platform/ui/LayoutRebuilder.h"

namespace platform {

void CanvasRegistry::UpdateCanvases() {
    const std::vector<Canvas*>& roots = RootCanvases();
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->UpdateCanvas();
    const std::vector<Canvas*>& cameraRoots = CameraCanvases();
    for (size_t i = 0; i < cameraRoots.size(); ++i) cameraRoots[i]->UpdateCanvas();
    LayoutRebuilder::RebuildMarkedLayouts();
    // Asked for again, so that a version change during the layout step is taken in.
    for (Canvas* canvas : CameraCanvases()) {
        if (auto* renderer = canvas->GetComponent<CanvasMeshRenderer>(); renderer && renderer->IsActiveAndEnabled()) renderer->Rebuild();
    }
}

const std::vector<Canvas*>& CanvasRegistry::RootCanvases() {
    CanvasRegistry& registry = Current();
    CollectRoots(registry);
    return registry.roots_;
}

const std::vector<Canvas*>& CanvasRegistry::CameraCanvases() {
    CanvasRegistry& registry = Current();
    CollectRoots(registry);
    return registry.cameraRoots_;
}

void CanvasRegistry::CollectRoots(CanvasRegistry& registry) {
    if (registry.rootsVersion_ == registry.version_) return;
    registry.roots_.clear();
    registry.cameraRoots_.clear();
    for (Canvas* canvas : registry.canvases_) {
        if (!canvas->IsRootCanvas()) continue;
        (canvas->EventCamera() ? registry.cameraRoots_ : registry.roots_).push_back(canvas);
    }
    // Insertion sort: stable, and it needs no buffer.
    for (size_t i = 1; i < registry.roots_.size(); ++i) {
        // The strict comparison leaves equal orders in place: 2, 1, 1 becomes 1, 1, 2 with the two
        // 1s still in enabling order.
        for (size_t j = i; j > 0 && registry.roots_[j - 1]->SortingOrder() > registry.roots_[j]->SortingOrder(); --j) {
            std::swap(registry.roots_[j - 1], registry.roots_[j]);
        }
    }
    registry.rootsVersion_ = registry.version_;
}

uint64_t CanvasRegistry::HierarchyVersion() { return Current().version_; }

void CanvasRegistry::MarkHierarchyChanged() { ++Current().version_; }

void CanvasRegistry::Add(Canvas& canvas) {
    CanvasRegistry& registry = Current();
    // A canvas added twice keeps its first place, though the version still rises.
    if (std::find(registry.canvases_.begin(), registry.canvases_.end(), &canvas) == registry.canvases_.end()) {
        registry.canvases_.push_back(&canvas);
    }
    MarkHierarchyChanged();
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase(Current().canvases_, &canvas);
    MarkHierarchyChanged();
}

}  // namespace platform
