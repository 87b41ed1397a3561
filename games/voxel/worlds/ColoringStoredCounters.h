#pragma once

#include <string>
#include <string_view>

namespace games::voxel {

class ColoringCompletionEvent;

// The two counters a colour-by-number game keeps per drawing in the stored settings: the sessions
// and the play time since the drawing's last replay, under the game's session key prefix and
// "TotalTimeToComplete", each followed by the drawing's id ("unavailable" without world data).
// A stretch of play (from the scene's start or a resume to the next pause or the scene's end) is
// counted once, however many of its ends report it. Session times are the running session event's
// whole seconds; the time counted is the one since the last replay of the stretch.
class ColoringStoredCounters {
public:
    static constexpr std::string_view ColoringSessionsPrefix = "NumberOfSessionsOfColoringPlayed";
    static constexpr std::string_view PainterSessionsPrefix = "NumberOfSessionsOfPainterPlayed";
    static constexpr std::string_view TotalTimePrefix = "TotalTimeToComplete";
    static constexpr std::string_view UnavailableSuffix = "unavailable";

    explicit ColoringStoredCounters(std::string_view sessionsPrefix) : sessionsPrefix_(sessionsPrefix) {}

    // The drawing id of the static world data when it is a drawing, else "unavailable".
    static std::string KeySuffix();
    std::string SessionsKey() const { return sessionsPrefix_ + KeySuffix(); }
    std::string TotalTimeKey() const { return std::string(TotalTimePrefix) + KeySuffix(); }

    // A resume: no replay in the new stretch, which is not counted yet.
    void BeginStretch();
    // The pause or the scene's end: unless the drawing opened finished or the stretch was counted,
    // stores the sessions + 1 and the time + this stretch's, and saves the store.
    void SaveAnalytics(float sessionTime);
    // The drawing was completed: `event` gets the drawing, the sessions and the time it took (read and
    // summed; nothing is stored), then it is finished and logged.
    void LogCompleteMinigame(ColoringCompletionEvent& event, float sessionTime);
    // A replay: unfinished, the counts in memory and in the store at 0, time counted from now.
    void ResetAnalyticsHelpers(float sessionTime);

    // The start-up progress check found the drawing complete: its visits count nothing.
    void SetFinished(bool finished) { finished_ = finished; }
    bool Finished() const { return finished_; }
    int NumberOfSessionsPlayedUntilNow() const { return numberOfSessionsPlayedUntilNow_; }
    float TotalTimeUntilNow() const { return totalTimeUntilNow_; }
    float ReplayTime() const { return replayTime_; }

private:
    float PlayTime(float sessionTime) const { return replayTime_ > -1.0f ? sessionTime - replayTime_ : sessionTime; }
    // The stored values plus one session and this stretch's time, into the working copies.
    void SumWithStored(float sessionTime);

    std::string sessionsPrefix_;
    bool finished_ = false;
    bool stretchCounted_ = false;
    int numberOfSessionsPlayedUntilNow_ = 0;
    float totalTimeUntilNow_ = 0.0f;
    float replayTime_ = -1.0f;
};

}  // namespace games::voxel
