#pragma once

#include <limits>

namespace platform {

// Rendering and input quality switches. Refused values leave the setting unchanged and log a warning.
class QualitySettings {
public:
    static constexpr int PlatformDefaultFrameRate = -1;

    // Multisample count: 0 (off), 2, 4 or 8.
    int AntiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int samples);

    // Frames per second to aim for; PlatformDefaultFrameRate lets the platform choose.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond);

    bool MultiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

    // Shaders whose level of detail is above this limit are not used; not negative.
    int ShaderMaximumLOD() const { return shaderMaximumLOD_; }
    void SetShaderMaximumLOD(int lod);

    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }

    void WarmUpShaders() { ++shaderWarmUpCount_; }
    int ShaderWarmUpCount() const { return shaderWarmUpCount_; }

private:
    int antiAliasing_ = 0;
    int targetFrameRate_ = PlatformDefaultFrameRate;
    bool multiTouchEnabled_ = true;
    int shaderMaximumLOD_ = std::numeric_limits<int>::max();
    bool fullScreen_ = true;
    int shaderWarmUpCount_ = 0;
};

}  // namespace platform
