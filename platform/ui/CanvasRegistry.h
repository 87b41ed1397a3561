#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Canvas;

// The enabled canvases, and the frame's UI step.
class CanvasRegistry {
public:
    CanvasRegistry() = delete;

    // The frame's UI step, run by the engine after LateUpdate and scene loads, before rendering:
    // each root canvas takes the screen's size and its scale factor, then the layouts marked for
    // rebuild are rebuilt. Costs no allocation when nothing changed.
    static void UpdateCanvases();

    // The enabled root canvases by sorting order (ties in the order they were enabled): a later one
    // is drawn over an earlier one, so hit tests walk the list from the back.
    static const std::vector<Canvas*>& RootCanvases();

    // Grows whenever UI objects move in the hierarchy, change sibling order, or graphics or canvases
    // are enabled or disabled; cached draw orders compare against it.
    static uint64_t HierarchyVersion();
    static void MarkHierarchyChanged();

private:
    friend class Canvas;
    static void Add(Canvas& canvas);
    static void Remove(Canvas& canvas);
};

}  // namespace platform
