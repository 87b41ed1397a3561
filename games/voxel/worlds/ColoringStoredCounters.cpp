/*
 * Keeps sessions and play time per drawing across visits. SumWithStored reads the store into
 * working copies; SaveAnalytics writes them back, while LogCompleteMinigame just reports them.
 * Keys are rebuilt from the current world data on each use, so that data must still be set when a
 * stretch is saved.
 */
#include "games/voxel/worlds/ColoringStoredCounters.h"

#include <memory>

#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "games/voxel/worlds/ColoringCompletionEvent.h"
#include "platform/engine/Engine.h"
#include "platform/services/StoredSettings.h"

namespace games::voxel {
namespace {

platform::StoredSettings& Store() { return platform::Engine::Current().Settings(); }

}  // namespace

std::string ColoringStoredCounters::KeySuffix() {
    const auto drawing = std::dynamic_pointer_cast<const VoxelColoringColorNumberData>(BaseWorldController::WorldData());
    return drawing ? drawing->DrawingID() : std::string(UnavailableSuffix);
}

void ColoringStoredCounters::BeginStretch() {
    // -1 means no replay in this stretch, so PlayTime returns the whole session time.
    replayTime_ = -1.0f;
    stretchCounted_ = false;
}

void ColoringStoredCounters::SumWithStored(float sessionTime) {
    numberOfSessionsPlayedUntilNow_ = Store().GetInt(SessionsKey(), 0) + 1;
    // With 40 s stored, a replay at 30 and a session time of 50, the total is 40 + (50 - 30) = 60.
    totalTimeUntilNow_ = Store().GetFloat(TotalTimeKey(), 0.0f) + PlayTime(sessionTime);
}

void ColoringStoredCounters::SaveAnalytics(float sessionTime) {
    // A pause followed by the scene's end reports the same stretch twice; the flag lets the first
    // report through and drops the second.
    if (finished_ || stretchCounted_) return;
    stretchCounted_ = true;
    SumWithStored(sessionTime);
    platform::StoredSettings& store = Store();
    store.SetInt(SessionsKey(), numberOfSessionsPlayedUntilNow_);
    store.SetFloat(TotalTimeKey(), totalTimeUntilNow_);
    store.Save();
}

void ColoringStoredCounters::LogCompleteMinigame(ColoringCompletionEvent& event, float sessionTime) {
    SumWithStored(sessionTime);
    event.SetLevelName(KeySuffix());
    event.SetNumberOfSessionToFinish(numberOfSessionsPlayedUntilNow_);
    event.SetTotalTimeToCompletion(totalTimeUntilNow_);
    event.Finish();
    event.Log();
}

void ColoringStoredCounters::ResetAnalyticsHelpers(float sessionTime) {
    finished_ = false;
    numberOfSessionsPlayedUntilNow_ = 0;
    totalTimeUntilNow_ = 0.0f;
    // stretchCounted_ is left alone, so the running stretch can still be saved, with its time
    // measured from here.
    replayTime_ = sessionTime;
    platform::StoredSettings& store = Store();
    store.SetFloat(TotalTimeKey(), 0.0f);
    store.SetInt(SessionsKey(), 0);
    store.Save();
}

}  // namespace games::voxel
