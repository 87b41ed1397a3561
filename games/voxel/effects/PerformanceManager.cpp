/*
 * Measures the average frame rate in windows and lowers the drawing load when it stays under the
 * target. Low windows use up a time allowance; once that is spent, LowFrameRate switches off the
 * listed objects, shortens the far plane and turns on fog. Destruction resets only the fog.
 */
#include "games/voxel/effects/PerformanceManager.h"

#include <algorithm>

#include "games/voxel/rendering/ChunkShaders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/RenderSettings.h"
#include "platform/rendering/Shader.h"

namespace games::voxel {

void PerformanceManager::Start() {
    timeleft_ = _updateInterval;
    intervalTimeLeft_ = _targetFPSIntervalThreshold;
    if (_camera) farClipPlane_ = _camera->farClipPlane;
    DefaultFogSettings();
}

void PerformanceManager::Update() {
    const float frameTime = platform::Time::DeltaTime();
    timeleft_ -= frameTime;
    // Frame time is scaled, so dividing the time scale by it gives the real rate: 0.5 / 0.01 is
    // 50. A paused frame has zero time and must not be divided by.
    if (frameTime > 0.0f) accum_ += platform::Time::TimeScale() / frameTime;
    ++frames_;
    if (timeleft_ > 0.0f) return;
    if (accum_ / static_cast<float>(frames_) < static_cast<float>(_targetFPS)) {
        LowFrameRate();
    } else {
        // One good window restores the full allowance, so only low windows in a row add up.
        intervalTimeLeft_ = _targetFPSIntervalThreshold;
    }
    accum_ = 0.0f;
    frames_ = 0;
    timeleft_ = _updateInterval;
}

void PerformanceManager::OnDestroy() { DefaultFogSettings(); }

void PerformanceManager::LowFrameRate() {
    // The window ran over by -timeleft_.
    intervalTimeLeft_ -= _updateInterval + timeleft_;
    if (intervalTimeLeft_ > 0.0f) return;
    if (!isObjectsDisabled_) {
        for (const platform::Ref<platform::GameObject>& object : _disableObjects) {
            if (object) object->SetActive(false);
        }
        isObjectsDisabled_ = true;
    }
    LowerFarClipPlane();
    // A fresh allowance gives this reduction time to work before the far plane is halved again.
    intervalTimeLeft_ = _targetFPSIntervalThreshold;
    EnableFog();
}

void PerformanceManager::LowerFarClipPlane() {
    if (!_camera) return;
    // With a minimum of 150, a plane at 400 goes to 200, then 150, and stays there.
    _camera->farClipPlane = std::max(_camera->farClipPlane * 0.5f, _minFarClipValue);
    farClipPlane_ = _camera->farClipPlane;
}

void PerformanceManager::EnableFog() const {
    platform::Shader::EnableKeyword(ChunkShaders::kFogOn);
    platform::RenderSettings::SetFog(true);
    SetFogPlanes(farClipPlane_);
}

void PerformanceManager::DefaultFogSettings() const {
    platform::Shader::DisableKeyword(ChunkShaders::kFogOn);
    platform::RenderSettings::SetFog(false);
    platform::RenderSettings::SetFogColor(fogColor_);
    if (_camera) SetFogPlanes(_camera->farClipPlane);
}

void PerformanceManager::SetFogPlanes(float farClipPlane) {
    platform::Shader::SetGlobalFloat(ChunkShaders::kFogNearClipPlane, farClipPlane - FogDepth);
    platform::Shader::SetGlobalFloat(ChunkShaders::kFogDeltaClipPlane, FogDepth);
}

}  // namespace games::voxel
