#pragma once

#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/Renderer.h"

namespace platform {

// Draws the mesh of the MeshFilter on its object: sub-mesh i through sharedMaterials[i]. Sub-meshes
// without a material are not drawn; a null material draws in magenta.
class MeshRenderer : public Renderer {
public:
    // The mesh to draw this frame: the MeshFilter's, null when there is no filter or no mesh.
    // Renderers that make their own geometry give theirs.
    virtual const Mesh* DrawnMesh() const;

    bool LocalBounds(Bounds& bounds) const override;
    Kind GeometryKind() const override { return Kind::Mesh; }

protected:
    // The box around the mesh's vertices; false when there is no mesh or no vertex.
    static bool MeshBounds(const Mesh* mesh, Bounds& bounds);
};

}  // namespace platform
