#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/skeletal/SkeletonEvent.h"
#include "platform/skeletal/SkeletonTimeline.h"

namespace platform {

class SkeletonPose;

// One animation of a skeleton: keyed bone angles, positions and scales, slot tints and attachment
// switches, and events, over a duration in seconds. Sampling writes only what the animation keys,
// so animations on higher tracks override those below them property by property.
class SkeletonClip {
public:
    // An attachment key names an attachment of the slot (looked up in the pose's skin), or none.
    static constexpr int kNoAttachment = -1;

    struct Timelines {
        std::vector<SkeletonTimeline<float>> angles;
        std::vector<SkeletonTimeline<glm::vec2>> positions;
        std::vector<SkeletonTimeline<glm::vec2>> scales;
        std::vector<SkeletonTimeline<Color>> tints;
        std::vector<SkeletonTimeline<int>> attachments;  // values index attachmentNames
        std::vector<std::string> attachmentNames;
    };

    // Events in ascending time, all within [0, duration].
    SkeletonClip(std::string name, float duration, Timelines timelines, std::vector<SkeletonEvent> events);

    const std::string& Name() const { return name_; }
    float Duration() const { return duration_; }
    const std::vector<SkeletonEvent>& Events() const { return events_; }

    // Writes the keyed properties at `time` (seconds, 0..duration) into the pose's locals and slots.
    void Apply(SkeletonPose& pose, float time) const;

private:
    std::string name_;
    float duration_;
    Timelines timelines_;
    std::vector<SkeletonEvent> events_;
};

}  // namespace platform
