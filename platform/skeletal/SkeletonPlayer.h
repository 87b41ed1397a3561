#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/skeletal/Skeleton2D.h"
#include "platform/skeletal/SkeletonEvent.h"
#include "platform/skeletal/SkeletonPose.h"
#include "platform/skeletal/SkeletonTrack.h"

namespace platform {

// Plays animations of a skeleton on numbered tracks, each frame in track order, so a higher track
// overrides the properties it keys; what no track keys keeps the setup pose. The components that
// draw a skeleton (SkeletonAnimator as sprites, SkeletonImage on the UI) are players.
//
// Within a frame every track first advances by the frame time times the time scale; then the
// skeleton is posed; then the handlers run, track by track: the events the track stepped over, in
// time order, then its completion. An event at time t fires in the frame that moves the track from
// at or before t to past it; a frame that runs over a whole loop fires each event once. A handler
// may start, stop or change animations; those changes show from the next frame on.
class SkeletonPlayer {
public:
    static constexpr int kMaxTracks = 16;

    // Set by the scene. A different skeleton is taken up at the next operation or frame: the
    // tracks are emptied and the skin named initialSkinName is put on.
    std::shared_ptr<Skeleton2D> skeleton;
    std::string initialSkinName = SkeletonSkin::kDefaultName;

    virtual ~SkeletonPlayer() = default;

    // Replaces what the track plays with the named animation from its start. False, with a
    // warning, for a track outside 0..kMaxTracks-1, no skeleton or an unknown name; the track
    // then keeps what it had.
    bool SetAnimation(int track, std::string_view name, bool loop);
    void ClearTrack(int track);
    // Null for an empty track.
    const SkeletonTrack* GetTrack(int track) const;

    // Puts the named skin on; the running animations go on. False, with a warning, for an unknown
    // name or no skeleton.
    bool SetSkin(std::string_view name);
    // Empty without a skin.
    std::string_view SkinName() const;

    float TimeScale() const { return timeScale_; }
    // A scale below 0 or not finite is refused with a warning.
    void SetTimeScale(float scale);

    // A track finished its animation (each loop, for a looping track).
    Event<const SkeletonTrack&>& OnComplete() { return onComplete_; }
    // A track stepped over an event key.
    Event<const SkeletonTrack&, const SkeletonEvent&>& OnEvent() { return onEvent_; }

    // Null while there is no skeleton.
    const SkeletonPose* Pose() const { return pose_ ? &*pose_ : nullptr; }

protected:
    SkeletonPlayer() = default;

    // One frame of playback, as described above.
    void AdvancePlayback(float deltaTime);
    // Takes up a changed skeleton field; false when there is none.
    bool BindSkeleton();

    // Names the player in log lines.
    virtual std::string PlayerName() const = 0;
    // The skeleton changed (or went): what shows it is made again.
    virtual void OnSkeletonBound() {}

private:
    struct Notice {
        SkeletonTrack track;
        const SkeletonEvent* event;  // null: the track completed
    };

    void AdvanceTrack(SkeletonTrack& track, float delta);
    // Events with from <= time < to, or time <= to when `throughTo`.
    void NoteEvents(const SkeletonTrack& track, float from, float to, bool throughTo);
    void PoseFromTracks();
    bool Refuse(const std::string& why) const;

    std::optional<SkeletonPose> pose_;
    std::vector<std::optional<SkeletonTrack>> tracks_;
    std::vector<Notice> notices_;
    float timeScale_ = 1.0f;
    Event<const SkeletonTrack&> onComplete_;
    Event<const SkeletonTrack&, const SkeletonEvent&> onEvent_;
};

}  // namespace platform
