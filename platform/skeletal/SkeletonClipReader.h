#pragma once

#include <string>
#include <vector>

#include "platform/skeletal/Skeleton2D.h"
#include "platform/util/Json.h"

namespace platform {

// Reads one entry of a skeleton's "animations" against its bones, slots and declared events.
// Throws SkeletonFormatError naming the first fault.
class SkeletonClipReader {
public:
    SkeletonClipReader(const std::vector<SkeletonBone>& bones, const std::vector<SkeletonSlot>& slots,
                       const std::vector<SkeletonEvent>& events)
        : bones_(bones), slots_(slots), events_(events) {}

    SkeletonClip Read(const Json& animation, const std::string& where) const;

private:
    void ReadTimeline(const Json& timeline, const std::string& where, SkeletonClip::Timelines& into) const;
    std::vector<SkeletonEvent> ReadEvents(const Json& animation, const std::string& where) const;

    const std::vector<SkeletonBone>& bones_;
    const std::vector<SkeletonSlot>& slots_;
    const std::vector<SkeletonEvent>& events_;
};

}  // namespace platform
