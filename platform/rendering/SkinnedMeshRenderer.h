#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/assets/Mesh.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Bounds.h"
#include "platform/rendering/MeshRenderer.h"

namespace platform {

// Draws a mesh bent by bones: linear blend skinning of its positions and normals on the CPU, from the
// bind poses to where the bones stand now, into a mesh this renderer owns and hands to the backend as a
// MeshRenderer hands its filter's mesh. The pose is worked out after the frame's animations
// (LateUpdate) when a camera drew the renderer in the last frame, and at a draw when a bone has moved
// since, so a renderer coming into view shows the pose of that frame. One that no camera sees is not
// skinned unless updateWhenOffscreen is on, except once for its first bounds. A mesh without bone
// weights, or whose bind poses do not match `bones` (logged once), is drawn as it is.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    // The skinned copy takes the mesh's other channels (triangles, colours, UVs) when the mesh is
    // assigned or its vertex count changes.
    std::shared_ptr<Mesh> sharedMesh;
    // Bone i moves the vertices weighted to index i, through the mesh's bind pose i. A bone destroyed
    // since leaves its vertices at their bind positions.
    std::vector<Ref<Transform>> bones;
    // The space of the local bounds; null: this renderer's own transform.
    Ref<Transform> rootBone;
    // Skin every frame, seen or not, so the bounds follow the pose out of view too.
    bool updateWhenOffscreen = false;

    void LateUpdate() override;

    // The box around the skinned mesh in the root bone's space, which the cameras cull by, so it
    // follows the root bone while no camera sees the renderer. Each skinning replaces it with the box
    // of the new pose; set one that covers every pose for a renderer that is not skinned out of view.
    const Bounds& GetLocalBounds() const { return localBounds_; }
    // A box that is not finite is refused with a log line.
    void SetLocalBounds(const Bounds& bounds);

    const Mesh* DrawnMesh() const override;
    bool LocalBounds(Bounds& bounds) const override;

private:
    static constexpr int64_t kNeverPosed = std::numeric_limits<int64_t>::min();

    // Whether sharedMesh can be skinned with `bones`; logs a mismatch once until it is mended.
    bool Skinnable() const;
    // Brings the skinned copy to the bones' current pose, unless it is there already in this frame;
    // false when the mesh is drawn as it is.
    bool UpdatePose() const;
    // Maps the root bone's space into this renderer's.
    glm::mat4 RootToLocal() const;

    // The skinning state changes in the draw path, which sees the renderer as const.
    mutable Mesh skinned_;
    mutable std::shared_ptr<const Mesh> skinnedSource_;  // what skinned_ was copied from
    mutable std::vector<glm::mat4> skinMatrices_;
    mutable std::vector<glm::mat4> posedMatrices_;  // the matrices skinned_ was skinned with
    mutable int64_t posedFrame_ = kNeverPosed;
    mutable bool hasBounds_ = false;  // skinned once, or set
    mutable bool reportedMismatch_ = false;
    mutable std::vector<glm::vec3> positions_;
    mutable std::vector<glm::vec3> normals_;
    mutable Bounds localBounds_;
};

}  // namespace platform
