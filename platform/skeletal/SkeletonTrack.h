#pragma once

#include <string>

#include "platform/skeletal/SkeletonClip.h"

namespace platform {

// What one track of a skeleton player plays: an animation, whether it loops, and how far it is.
// Handlers of events and completions get a copy taken when the frame reached that point.
class SkeletonTrack {
public:
    SkeletonTrack(int trackIndex, const SkeletonClip& clip, bool loop) : trackIndex_(trackIndex), clip_(&clip), loop_(loop) {}

    int TrackIndex() const { return trackIndex_; }
    const std::string& AnimationName() const { return clip_->Name(); }
    const SkeletonClip& Clip() const { return *clip_; }
    bool Loop() const { return loop_; }
    // Seconds into the animation: within [0, duration), or at the duration once a track that does
    // not loop has completed.
    float AnimationTime() const { return time_; }
    // A track that does not loop completes once, when it reaches the end; a looping one each time it
    // wraps, and never counts as complete.
    bool IsComplete() const { return complete_; }

private:
    friend class SkeletonPlayer;

    int trackIndex_;
    const SkeletonClip* clip_;
    bool loop_;
    float time_ = 0.0f;
    bool complete_ = false;
};

}  // namespace platform
