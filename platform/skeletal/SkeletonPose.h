#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/skeletal/Skeleton2D.h"
#include "platform/skeletal/SkeletonTransform.h"

namespace platform {

// The changing state of one skeleton: each bone's local and skeleton-space placement, each slot's
// tint and attachment, and the skin the attachments come from. Starts in the setup pose with the
// skin "default" (none when the skeleton has no such skin).
class SkeletonPose {
public:
    explicit SkeletonPose(std::shared_ptr<const Skeleton2D> skeleton);

    const Skeleton2D& Skeleton() const { return *skeleton_; }
    const std::shared_ptr<const Skeleton2D>& SharedSkeleton() const { return skeleton_; }

    const SkeletonSkin* Skin() const { return skin_; }
    // Every slot shows its attachment of the same name from the new skin (or from "default").
    void SetSkin(const SkeletonSkin* skin);

    // Bone locals, slot tints and attachments as the skeleton sets them up.
    void SetToSetupPose();

    SkeletonTransform& BoneLocal(int bone) { return bones_[Index(bone, bones_.size())].local; }
    void SetSlotTint(int slot, Color tint) { slots_[Index(slot, slots_.size())].tint = tint; }
    // The name stays owned by the skeleton; null shows nothing.
    void SetSlotAttachment(int slot, const std::string* name);

    // Skeleton-space placements of every bone from the locals, parents first.
    void UpdateWorld();

    const SkeletonTransform& BoneWorld(int bone) const { return bones_[Index(bone, bones_.size())].world; }
    Color SlotTint(int slot) const { return slots_[Index(slot, slots_.size())].tint; }
    // Null when the slot shows nothing, or its attachment is in neither skin.
    const SkeletonAttachment* SlotAttachment(int slot) const { return slots_[Index(slot, slots_.size())].attachment; }
    // The attachment's placement in skeleton space (as of the last UpdateWorld).
    SkeletonTransform SlotPlacement(int slot) const;

private:
    struct BoneState {
        SkeletonTransform local;
        SkeletonTransform world;
    };
    struct SlotState {
        Color tint{1.0f};
        const std::string* attachmentName = nullptr;
        const SkeletonAttachment* attachment = nullptr;
    };

    static size_t Index(int index, size_t size);
    const SkeletonAttachment* Resolve(int slot, const std::string* name) const;

    std::shared_ptr<const Skeleton2D> skeleton_;
    const SkeletonSkin* defaultSkin_;
    const SkeletonSkin* skin_;
    std::vector<BoneState> bones_;
    std::vector<SlotState> slots_;
};

}  // namespace platform
