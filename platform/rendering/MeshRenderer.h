#pragma once

#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/Renderer.h"

namespace platform {

// Draws the mesh of the MeshFilter on its object: sub-mesh i through sharedMaterials[i]. Sub-meshes
// without a material are not drawn; a null material draws in magenta.
class MeshRenderer : public Renderer {
public:
    // The mesh to draw, null when there is no filter or no mesh. A renderer that makes its own
    // geometry (LineRenderer) gives that instead.
    virtual const Mesh* DrawnMesh() const;

    bool LocalBounds(Bounds& bounds) const override;
};

}  // namespace platform
