/*
 * Plays animations on numbered tracks and turns them into one pose. A step binds the current
 * skeleton, moves the tracks on while collecting notices, rebuilds the pose, and only then calls
 * the event and completion handlers, so these see the pose of the new time. Assigning `skeleton`
 * takes effect at the next call that runs BindSkeleton, which drops the old tracks and pose.
 */
#include "platform/skeletal/SkeletonPlayer.h"

#include <cmath>

#include "platform/util/EngineLog.h"

namespace platform {

// Returns false so that a caller can log and give up in one statement.
bool SkeletonPlayer::Refuse(const std::string& why) const {
    EngineLog::Warning(PlayerName() + ": " + why);
    return false;
}

bool SkeletonPlayer::BindSkeleton() {
    if (pose_ && pose_->SharedSkeleton() == skeleton) return true;
    // Nothing was bound and nothing is to be, so OnSkeletonBound is not called. Taking a skeleton
    // away does go on below, and the views are told although the result is false.
    if (!pose_ && !skeleton) return false;
    // The tracks were made from the old skeleton's clips, so they go before the pose that shares
    // its ownership.
    tracks_.clear();
    pose_.reset();
    if (skeleton) {
        pose_.emplace(skeleton);
        if (const SkeletonSkin* skin = skeleton->FindSkin(initialSkinName)) {
            pose_->SetSkin(skin);
        } else if (!initialSkinName.empty()) {
            // The result is ignored on purpose: an unknown initial skin gives a warning, and the
            // skeleton is bound all the same.
            Refuse("the skeleton '" + skeleton->Name() + "' has no skin '" + initialSkinName + "'");
        }
    }
    OnSkeletonBound();
    return pose_.has_value();
}

// --- operations

bool SkeletonPlayer::SetAnimation(int track, std::string_view name, bool loop) {
    const std::string what = "SetAnimation(" + std::to_string(track) + ", '" + std::string(name) + "')";
    if (track < 0 || track >= kMaxTracks) return Refuse(what + ": tracks are numbered 0 to " + std::to_string(kMaxTracks - 1));
    if (!BindSkeleton()) return Refuse(what + ": there is no skeleton");
    const SkeletonClip* clip = pose_->Skeleton().FindClip(name);
    if (!clip) return Refuse(what + ": the skeleton '" + skeleton->Name() + "' has no such animation");
    // Grows the list just far enough: setting track 2 on an empty list leaves tracks 0 and 1
    // empty, and loops over the tracks must skip those.
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
    tracks_[static_cast<size_t>(track)].emplace(track, *clip, loop);
    return true;
}

void SkeletonPlayer::ClearTrack(int track) {
    // Binds first, so that a newly assigned skeleton has already dropped the old tracks.
    BindSkeleton();
    if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[static_cast<size_t>(track)].reset();
}

const SkeletonTrack* SkeletonPlayer::GetTrack(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size() || !tracks_[static_cast<size_t>(track)]) return nullptr;
    return &*tracks_[static_cast<size_t>(track)];
}

bool SkeletonPlayer::SetSkin(std::string_view name) {
    if (!BindSkeleton()) return Refuse("SetSkin('" + std::string(name) + "'): there is no skeleton");
    const SkeletonSkin* skin = pose_->Skeleton().FindSkin(name);
    if (!skin) return Refuse("SetSkin: the skeleton '" + skeleton->Name() + "' has no skin '" + std::string(name) + "'");
    pose_->SetSkin(skin);
    return true;
}

std::string_view SkeletonPlayer::SkinName() const {
    // The view points into the skin's own name, so it must not be kept past a change of skeleton.
    if (!pose_ || !pose_->Skin()) return {};
    return pose_->Skin()->name;
}

void SkeletonPlayer::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Refuse("SetTimeScale: the scale must be a finite number of at least 0; it stays " + std::to_string(timeScale_));
        return;
    }
    timeScale_ = scale;
}

// --- the frame

void SkeletonPlayer::AdvancePlayback(float deltaTime) {
    if (!BindSkeleton()) return;
    const float delta = deltaTime * timeScale_;
    notices_.clear();
    for (std::optional<SkeletonTrack>& track : tracks_) {
        if (track) AdvanceTrack(*track, delta);
    }
    PoseFromTracks();
    // A handler may put on another skeleton; the notices point into this one.
    const std::shared_ptr<const Skeleton2D> keep = pose_->SharedSkeleton();
    // Handlers run after the loop over the tracks, because one that calls SetAnimation may resize
    // that list.
    for (const Notice& notice : notices_) {
        if (notice.event) {
            onEvent_.Invoke(notice.track, *notice.event);
        } else {
            onComplete_.Invoke(notice.track);
        }
    }
}

void SkeletonPlayer::AdvanceTrack(SkeletonTrack& track, float delta) {
    const float duration = track.Clip().Duration();
    const float from = track.time_;
    if (!track.loop_ || duration <= 0.0f) {
        // A finished track stays in the list, so PoseFromTracks goes on applying its last moment;
        // it just gives no more notices.
        if (track.complete_) return;
        track.time_ = std::min(from + delta, duration);
        const bool completes = track.time_ >= duration;
        NoteEvents(track, from, track.time_, completes);
        if (completes) {
            track.complete_ = true;
            notices_.push_back({track, nullptr});
        }
        return;
    }
    const float to = from + delta;
    if (to < duration) {
        track.time_ = to;
        NoteEvents(track, from, to, false);
        return;
    }
    // With duration 2, time 1.75 and delta 0.5, `to` is 2.25 and the new time 0.25: events in
    // 1.75..2 are noted, then those from 0 up to but not at 0.25. A delta of a whole duration or
    // more notes each event once, however many laps it spans, and the completion follows once.
    track.time_ = std::fmod(to, duration);
    if (delta >= duration) {
        NoteEvents(track, 0.0f, duration, true);
    } else {
        NoteEvents(track, from, duration, true);
        NoteEvents(track, 0.0f, track.time_, false);
    }
    notices_.push_back({track, nullptr});
}

void SkeletonPlayer::NoteEvents(const SkeletonTrack& track, float from, float to, bool throughTo) {
    for (const SkeletonEvent& event : track.Clip().Events()) {
        // The end is normally left out, so an event exactly there is noted by the next step and
        // not twice. The last stretch before the clip's end includes it, since no later step would
        // start there.
        if (event.time >= from && (event.time < to || (throughTo && event.time <= to))) notices_.push_back({track, &event});
    }
}

void SkeletonPlayer::PoseFromTracks() {
    // Clips write only what they key, so without this reset values from an earlier step would
    // linger. Tracks apply in ascending order, the higher overwriting the lower.
    pose_->SetToSetupPose();
    for (const std::optional<SkeletonTrack>& track : tracks_) {
        if (track) track->Clip().Apply(*pose_, track->time_);
    }
    pose_->UpdateWorld();
}

}  // namespace platform
