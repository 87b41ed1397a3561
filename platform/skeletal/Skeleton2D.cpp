/*
 * Finds attachments, skins and animations by exact name with linear scans, where the first match
 * wins. The results point into vectors the searched object owns, so they must not outlive it.
 */
#include "platform/skeletal/Skeleton2D.h"

#include <algorithm>

namespace platform {

const SkeletonAttachment* SkeletonSkin::Find(int slot, std::string_view attachment) const {
    // A slot of -1, or one past this skin's lists, counts as having no attachment. Only this skin
    // is searched; falling back to the default skin is left to the caller.
    if (slot < 0 || static_cast<size_t>(slot) >= slotAttachments.size()) return nullptr;
    const auto& attachments = slotAttachments[static_cast<size_t>(slot)];
    const auto found =
        std::find_if(attachments.begin(), attachments.end(), [&](const SkeletonAttachment& a) { return a.name == attachment; });
    return found == attachments.end() ? nullptr : &*found;
}

const SkeletonSkin* Skeleton2D::FindSkin(std::string_view name) const {
    const auto found = std::find_if(parts_.skins.begin(), parts_.skins.end(), [&](const SkeletonSkin& skin) { return skin.name == name; });
    return found == parts_.skins.end() ? nullptr : &*found;
}

const SkeletonClip* Skeleton2D::FindClip(std::string_view name) const {
    const auto found =
        std::find_if(parts_.clips.begin(), parts_.clips.end(), [&](const SkeletonClip& clip) { return clip.Name() == name; });
    return found == parts_.clips.end() ? nullptr : &*found;
}

}  // namespace platform
