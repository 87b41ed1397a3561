/*
 * Writes an animation's keyed values at one time into a pose. It touches bone locals and slots
 * only, so the caller resets the pose before the first clip and updates the world placements after
 * the last.
 */
#include "platform/skeletal/SkeletonClip.h"

#include "platform/skeletal/SkeletonPose.h"

namespace platform {

SkeletonClip::SkeletonClip(std::string name, float duration, Timelines timelines, std::vector<SkeletonEvent> events)
    : name_(std::move(name)), duration_(duration), timelines_(std::move(timelines)), events_(std::move(events)) {}

void SkeletonClip::Apply(SkeletonPose& pose, float time) const {
    for (const auto& timeline : timelines_.angles) pose.BoneLocal(timeline.Target()).angle = timeline.Sample(time);
    for (const auto& timeline : timelines_.positions) pose.BoneLocal(timeline.Target()).position = timeline.Sample(time);
    for (const auto& timeline : timelines_.scales) pose.BoneLocal(timeline.Target()).scale = timeline.Sample(time);
    for (const auto& timeline : timelines_.tints) pose.SetSlotTint(timeline.Target(), timeline.Sample(time));
    for (const auto& timeline : timelines_.attachments) {
        // Attachment keys are taken as they stand, not blended: the value is an index into
        // attachmentNames, or kNoAttachment to empty the slot.
        const int name = timeline.KeyAt(time).value;
        pose.SetSlotAttachment(timeline.Target(), name == kNoAttachment ? nullptr : &timelines_.attachmentNames[static_cast<size_t>(name)]);
    }
}

}  // namespace platform
