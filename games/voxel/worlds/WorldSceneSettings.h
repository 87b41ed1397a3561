#pragma once

namespace games::voxel {

// The engine settings a world scene changes while it plays (anti-aliasing, the target frame rate,
// multi-touch), remembering the values found so that the scene can put them back when it ends.
class WorldSceneSettings {
public:
    static constexpr int TargetFrameRate = 60;

    // Remembers anti-aliasing and the frame rate, then sets `antiAliasing` and 60 frames a second.
    void SetupQuality(int antiAliasing);
    void RestoreQuality() const;
    // Remembers the multi-touch setting, then turns multi-touch on.
    void EnableMultiTouch();
    // Puts back what EnableMultiTouch found; nothing when it did not run.
    void RestoreMultiTouch() const;

private:
    int previousAntialiasing_ = 8;
    int previousTargetFrameRate_ = TargetFrameRate;
    bool previousMultiTouchEnabled_ = false;
    bool multiTouchChanged_ = false;
};

}  // namespace games::voxel
