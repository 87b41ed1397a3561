#pragma once

namespace platform {

// Hears that a transform's world pose may have changed: it, or one above it, moved, turned, scaled
// or changed its parent. A watcher is told once per change after the pose was last computed, so it
// reads the pose (LocalToWorldMatrix) to hear of the next one.
class TransformWatcher {
public:
    virtual void OnWorldPoseChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

}  // namespace platform
