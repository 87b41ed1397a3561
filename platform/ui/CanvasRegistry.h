#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/EngineOwned.h"

namespace platform {

class Canvas;

// The enabled canvases, and the frame's UI step. The engine owns the registry.
class CanvasRegistry : public EngineOwned<CanvasRegistry> {
public:
    CanvasRegistry() = default;

    // The frame's UI step, run by the engine after LateUpdate and scene loads, before rendering:
    // each root canvas takes the screen's size and its scale factor, then the layouts marked for
    // rebuild are rebuilt, then the canvases their cameras draw make their meshes. Costs no
    // allocation when nothing changed.
    static void UpdateCanvases();

    // The enabled root canvases drawn over the screen, by sorting order (ties in the order they were
    // enabled): a later one is drawn over an earlier one, so hit tests walk the list from the back.
    static const std::vector<Canvas*>& RootCanvases();
    // The enabled root canvases in ScreenSpaceCamera mode with a camera: their cameras draw them
    // (through a CanvasMeshRenderer beside each), in enabling order.
    static const std::vector<Canvas*>& CameraCanvases();

    // Grows whenever UI objects move in the hierarchy, change sibling order, or graphics or canvases
    // are enabled or disabled; cached draw orders compare against it.
    static uint64_t HierarchyVersion();
    static void MarkHierarchyChanged();

private:
    friend class Canvas;
    static void Add(Canvas& canvas);
    static void Remove(Canvas& canvas);
    static void CollectRoots(CanvasRegistry& registry);

    std::vector<Canvas*> canvases_;  // enabled, in enabling order
    std::vector<Canvas*> roots_;
    std::vector<Canvas*> cameraRoots_;
    uint64_t version_ = 1;
    uint64_t rootsVersion_ = 0;
};

}  // namespace platform
