/*
 * Guards the numeric settings: each setter tests its argument first and returns before the
 * assignment when it is refused, so the getters see only accepted values. The warning names both
 * the refused and the kept value.
 */
#include "platform/services/QualitySettings.h"

#include "platform/util/EngineLog.h"

#include <fmt/format.h>

namespace platform {

void QualitySettings::SetAntiAliasing(int samples) {
    if (samples != 0 && samples != 2 && samples != 4 && samples != 8) {
        EngineLog::Warning(fmt::format("QualitySettings: anti-aliasing must be 0, 2, 4 or 8, not {}; keeping {}", samples, antiAliasing_));
        return;
    }
    antiAliasing_ = samples;
}

void QualitySettings::SetTargetFrameRate(int framesPerSecond) {
    // 0 and -2 are refused, while -1 passes although negative because it equals
    // PlatformDefaultFrameRate.
    if (framesPerSecond <= 0 && framesPerSecond != PlatformDefaultFrameRate) {
        EngineLog::Warning(
            fmt::format("QualitySettings: target frame rate must be positive or {} for the platform default, not {}; "
                        "keeping {}",
                        PlatformDefaultFrameRate, framesPerSecond, targetFrameRate_));
        return;
    }
    targetFrameRate_ = framesPerSecond;
}

void QualitySettings::SetShaderMaximumLOD(int lod) {
    // 0 is accepted, and there is no upper bound: the initial value is the largest int.
    if (lod < 0) {
        EngineLog::Warning(fmt::format("QualitySettings: shader maximum LOD cannot be negative ({}); keeping {}", lod, shaderMaximumLOD_));
        return;
    }
    shaderMaximumLOD_ = lod;
}

}  // namespace platform
