#pragma once

namespace platform {

class RectTransform;

// Runs the layout of UI subtrees. A rebuild of a rectangle's subtree runs, over its active
// objects: every layout element's horizontal input (children first), every layout controller's
// horizontal layout (parents first; fitters before groups on one object), then the same for the
// vertical axis. Rectangles changed during a rebuild do not mark themselves again.
class LayoutRebuilder {
public:
    LayoutRebuilder() = delete;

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
    static void Forget(RectTransform& rect);
};

}  // namespace platform
