/*
 * Bends a mesh by its bones on the CPU into a copy it keeps between draws. The late update, the
 * draw and the first request for bounds all lead to UpdatePose, which refreshes the copy when the
 * source changes, computes the bone matrices and skins again only for a new frame or changed
 * matrices. This happens in const methods through mutable members without a lock, so calls on one
 * renderer must not overlap.
 */
#include "platform/rendering/SkinnedMeshRenderer.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/rendering/MeshSkinning.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

bool FiniteBox(const Bounds& box) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(box.center[axis]) || !std::isfinite(box.extents[axis])) return false;
    }
    return true;
}

}  // namespace

void SkinnedMeshRenderer::LateUpdate() {
    // After the frame's animations: the pose the cameras will see, and the box they will cull by.
    if (updateWhenOffscreen || IsVisible()) UpdatePose();
}

void SkinnedMeshRenderer::SetLocalBounds(const Bounds& bounds) {
    if (!FiniteBox(bounds)) {
        EngineLog::Error("SkinnedMeshRenderer.SetLocalBounds on '" + GetGameObject().Name() + "': the box is not finite; refused");
        return;
    }
    localBounds_ = bounds;
    hasBounds_ = true;
}

bool SkinnedMeshRenderer::LocalBounds(Bounds& bounds) const {
    if (!Skinnable()) return MeshBounds(sharedMesh.get(), bounds);
    // UpdatePose fills the box as a side effect. A box given through SetLocalBounds makes this
    // pass unnecessary.
    if (!hasBounds_) UpdatePose();
    bounds = localBounds_.Transformed(RootToLocal());
    return true;
}

const Mesh* SkinnedMeshRenderer::DrawnMesh() const { return UpdatePose() ? &skinned_ : sharedMesh.get(); }

bool SkinnedMeshRenderer::Skinnable() const {
    if (!sharedMesh || sharedMesh->BoneWeights().empty()) return false;
    const size_t poses = sharedMesh->Bindposes().size();
    if (poses == bones.size()) {
        // Cleared on a match, so a later mismatch is logged again.
        reportedMismatch_ = false;
        return true;
    }
    if (!reportedMismatch_) {
        reportedMismatch_ = true;
        EngineLog::Error("SkinnedMeshRenderer on '" + GetGameObject().Name() + "': the mesh has " + std::to_string(poses) +
                         " bind poses for " + std::to_string(bones.size()) + " bones; it is drawn unskinned");
    }
    return false;
}

bool SkinnedMeshRenderer::UpdatePose() const {
    if (!Skinnable()) return false;
    const Mesh& source = *sharedMesh;
    if (skinnedSource_ != sharedMesh || skinned_.VertexCount() != source.VertexCount()) {
        skinned_ = source;
        skinned_.MarkDynamic();
        skinnedSource_ = sharedMesh;
        // A fresh copy holds the source's unskinned vertices, so it must be skinned even if the
        // matrices match the last ones.
        posedFrame_ = kNeverPosed;
    }
    // Computed on each call, because a bone can move between the late update and the draw, which
    // the frame number alone would not show.
    ComputeSkinMatrices(bones, source.Bindposes(), GetTransform().WorldToLocalMatrix(), skinMatrices_);
    const int64_t frame = Time::FrameCount();
    if (posedFrame_ == frame && skinMatrices_ == posedMatrices_) return true;

    const Bounds box = SkinVertices(source, skinMatrices_, positions_, normals_);
    skinned_.SetVertices(positions_);
    skinned_.SetNormals(normals_);
    // Stored in the root bone's space; LocalBounds applies the opposite transform when it is
    // asked.
    localBounds_ = box.Transformed(glm::inverse(RootToLocal()));
    hasBounds_ = true;
    posedMatrices_ = skinMatrices_;
    posedFrame_ = frame;
    return true;
}

glm::mat4 SkinnedMeshRenderer::RootToLocal() const {
    const Transform* root = rootBone.Get();
    if (!root || root == &GetTransform()) return glm::mat4(1.0f);
    return GetTransform().WorldToLocalMatrix() * root->LocalToWorldMatrix();
}

}  // namespace platform
