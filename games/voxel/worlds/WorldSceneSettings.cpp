/*
 * Changes engine quality and touch settings for a scene, keeping the values found in its fields,
 * so the same object must do the changing and the restoring.
 */
#include "games/voxel/worlds/WorldSceneSettings.h"

#include "platform/core/EngineServices.h"
#include "platform/services/QualitySettings.h"

namespace games::voxel {

void WorldSceneSettings::SetupQuality(int antiAliasing) {
    platform::QualitySettings& quality = platform::EngineServices::Current().Quality();
    previousAntialiasing_ = quality.AntiAliasing();
    previousTargetFrameRate_ = quality.TargetFrameRate();
    quality.SetAntiAliasing(antiAliasing);
    quality.SetTargetFrameRate(TargetFrameRate);
}

// Writes back whatever the fields hold, so SetupQuality has to come first; until it has run they
// hold 8 and 60.
void WorldSceneSettings::RestoreQuality() const {
    platform::QualitySettings& quality = platform::EngineServices::Current().Quality();
    quality.SetAntiAliasing(previousAntialiasing_);
    quality.SetTargetFrameRate(previousTargetFrameRate_);
}

void WorldSceneSettings::EnableMultiTouch() {
    platform::QualitySettings& quality = platform::EngineServices::Current().Quality();
    previousMultiTouchEnabled_ = quality.MultiTouchEnabled();
    multiTouchChanged_ = true;
    quality.SetMultiTouchEnabled(true);
}

void WorldSceneSettings::RestoreMultiTouch() const {
    // The flag is needed because a remembered `false` looks the same as the field's initial value.
    if (multiTouchChanged_) platform::EngineServices::Current().Quality().SetMultiTouchEnabled(previousMultiTouchEnabled_);
}

}  // namespace games::voxel
