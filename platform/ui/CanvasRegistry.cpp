#include "platform/ui/CanvasRegistry.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutRebuilder.h"

namespace platform {
namespace {

struct RegistryState {
    std::vector<Canvas*> canvases;  // enabled, in enabling order
    std::vector<Canvas*> roots;
    uint64_t version = 1;
    uint64_t rootsVersion = 0;
};

RegistryState& State() {
    static RegistryState state;
    return state;
}

}  // namespace

void CanvasRegistry::UpdateCanvases() {
    const std::vector<Canvas*>& roots = RootCanvases();
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->UpdateCanvas();
    LayoutRebuilder::RebuildMarkedLayouts();
}

const std::vector<Canvas*>& CanvasRegistry::RootCanvases() {
    RegistryState& state = State();
    if (state.rootsVersion != state.version) {
        state.roots.clear();
        for (Canvas* canvas : state.canvases) {
            if (canvas->IsRootCanvas()) state.roots.push_back(canvas);
        }
        // Insertion sort: stable, and it needs no buffer.
        for (size_t i = 1; i < state.roots.size(); ++i) {
            for (size_t j = i; j > 0 && state.roots[j - 1]->SortingOrder() > state.roots[j]->SortingOrder(); --j) {
                std::swap(state.roots[j - 1], state.roots[j]);
            }
        }
        state.rootsVersion = state.version;
    }
    return state.roots;
}

uint64_t CanvasRegistry::HierarchyVersion() { return State().version; }

void CanvasRegistry::MarkHierarchyChanged() { ++State().version; }

void CanvasRegistry::Add(Canvas& canvas) {
    RegistryState& state = State();
    if (std::find(state.canvases.begin(), state.canvases.end(), &canvas) == state.canvases.end()) {
        state.canvases.push_back(&canvas);
    }
    MarkHierarchyChanged();
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase(State().canvases, &canvas);
    MarkHierarchyChanged();
}

}  // namespace platform
