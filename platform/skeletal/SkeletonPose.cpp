/*
 * Keeps the current pose of one skeleton in two lists that run parallel to the skeleton's bones
 * and slots, so one index serves both sides. A slot's attachment name is turned into an attachment
 * at once through the current skin, while world placements stay as they were until UpdateWorld
 * runs. After bone locals change, UpdateWorld therefore has to run before SlotPlacement is read.
 */
#include "platform/skeletal/SkeletonPose.h"

#include <cassert>

namespace platform {

SkeletonPose::SkeletonPose(std::shared_ptr<const Skeleton2D> skeleton)
    : skeleton_(std::move(skeleton)),
      defaultSkin_(skeleton_->FindSkin(SkeletonSkin::kDefaultName)),
      skin_(defaultSkin_),
      bones_(skeleton_->Bones().size()),
      slots_(skeleton_->Slots().size()) {
    SetToSetupPose();
    UpdateWorld();
}

size_t SkeletonPose::Index(int index, size_t size) {
    assert(index >= 0 && static_cast<size_t>(index) < size);
    (void)size;
    return static_cast<size_t>(index);
}

void SkeletonPose::SetSkin(const SkeletonSkin* skin) {
    skin_ = skin;
    // Looks up every slot again, since SetSlotAttachment skips the lookup for an unchanged name
    // and would leave the old skin's attachment in place.
    for (size_t slot = 0; slot < slots_.size(); ++slot)
        slots_[slot].attachment = Resolve(static_cast<int>(slot), slots_[slot].attachmentName);
}

void SkeletonPose::SetToSetupPose() {
    const auto& bones = skeleton_->Bones();
    for (size_t bone = 0; bone < bones_.size(); ++bone) bones_[bone].local = bones[bone].setup;
    const auto& slots = skeleton_->Slots();
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
        slots_[slot].tint = slots[slot].tint;
        SetSlotAttachment(static_cast<int>(slot), slots[slot].attachment.empty() ? nullptr : &slots[slot].attachment);
    }
}

void SkeletonPose::SetSlotAttachment(int slot, const std::string* name) {
    SlotState& state = slots_[Index(slot, slots_.size())];
    // Equal text at another address counts as the same name, which saves the skin lookup.
    const bool same = name == state.attachmentName || (name && state.attachmentName && *name == *state.attachmentName);
    state.attachmentName = name;
    if (!same) state.attachment = Resolve(slot, name);
}

const SkeletonAttachment* SkeletonPose::Resolve(int slot, const std::string* name) const {
    if (!name) return nullptr;
    if (skin_) {
        if (const SkeletonAttachment* found = skin_->Find(slot, *name)) return found;
    }
    // With the default skin on, searching it a second time could find nothing new.
    return defaultSkin_ && defaultSkin_ != skin_ ? defaultSkin_->Find(slot, *name) : nullptr;
}

void SkeletonPose::UpdateWorld() {
    const auto& bones = skeleton_->Bones();
    // One pass is enough while a parent has a lower index than its child, which SkeletonReader
    // ensures; a later parent would lend its child a stale world placement.
    for (size_t bone = 0; bone < bones_.size(); ++bone) {
        const int parent = bones[bone].parent;
        bones_[bone].world =
            parent < 0 ? bones_[bone].local : SkeletonTransform::Compose(bones_[static_cast<size_t>(parent)].world, bones_[bone].local);
    }
}

SkeletonTransform SkeletonPose::SlotPlacement(int slot) const {
    const SlotState& state = slots_[Index(slot, slots_.size())];
    const SkeletonTransform& bone = bones_[static_cast<size_t>(skeleton_->Slots()[static_cast<size_t>(slot)].bone)].world;
    return state.attachment ? SkeletonTransform::Compose(bone, state.attachment->placement) : bone;
}

}  // namespace platform
