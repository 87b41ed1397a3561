#pragma once

namespace platform {
class Transform;
}

namespace games::voxel {

class TransformUtils {
public:
    // Moves `transform` under `parent` (keeping its world pose) and then gives it back the local scale
    // it had before.
    static void SetParentAndKeepScale(platform::Transform& transform, platform::Transform& parent);
};

}  // namespace games::voxel
