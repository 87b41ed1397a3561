#pragma once

#include <vector>

#include "platform/core/EngineOwned.h"

namespace platform {

class RectTransform;

// Runs the layout of UI subtrees. A rebuild of a rectangle's subtree runs, over its active
// objects: every layout element's horizontal input (children first), every layout controller's
// horizontal layout (parents first; fitters before groups on one object), then the same for the
// vertical axis. Rectangles changed during a rebuild do not mark themselves again.
class LayoutRebuilder : public EngineOwned<LayoutRebuilder> {
public:
    LayoutRebuilder() = default;

    // Queues the subtree of the rectangle's layout root (the highest ancestor reached through
    // parents that hold a layout group) for the frame's layout pass.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds the rectangle's subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // The frame's layout pass: rebuilds the queued subtrees.
    static void RebuildMarkedLayouts();
    static bool IsRebuilding();

private:
    friend class RectTransform;
    friend struct LayoutRebuildScope;
    static void Forget(RectTransform& rect);

    std::vector<RectTransform*> queue_;
    std::vector<RectTransform*> processing_;  // kept to reuse its storage
    int depth_ = 0;
};

}  // namespace platform
