#pragma once

#include "platform/rendering/Bounds.h"
#include "platform/rendering/MeshRenderer.h"

namespace platform {
class Transform;
}

namespace games::voxel {

// The renderer of a chunk object. While "_Curvature" bends the world, its box for culling reaches
// ChunkShaders::kCurvatureReach further down the world (up for a negative curvature): as far as the
// chunk shaders move a vertex, and in the one direction they move it, so a chunk above the view that
// the bend brings into it is drawn, and the culling by the other planes stays as tight as without
// the bend. (A shader's vertex reach grows a box on every side, which would draw every chunk within
// that many units.)
class ChunkMeshRenderer : public platform::MeshRenderer {
public:
    bool LocalBounds(platform::Bounds& bounds) const override;

    // The local box of a renderer on `transform` grown as far as the bend moves its vertices, in the
    // one direction it moves them; unchanged while the world is not bent.
    static void ReachOfTheBend(platform::Bounds& bounds, const platform::Transform& transform);
};

}  // namespace games::voxel
