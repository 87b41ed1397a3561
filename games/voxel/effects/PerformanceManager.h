#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace games::voxel {

// Guards the frame rate: it averages the frame rate over windows of _updateInterval seconds, and once
// the average has stayed below _targetFPS for _targetFPSIntervalThreshold seconds of such windows it
// switches the listed objects off (the first time), halves the camera's far clip (not below
// _minFarClipValue) and hides the cut with fog starting 5 units before it. The distance never grows
// back. Fog is off at start and again when it goes.
class PerformanceManager : public platform::Component {
public:
    static constexpr float FogDepth = 5.0f;

    // Scene data.
    int _targetFPS = 20;
    float _targetFPSIntervalThreshold = 2.0f;
    float _updateInterval = 0.1f;
    float _minFarClipValue = 40.0f;
    platform::Ref<platform::Camera> _camera;
    std::vector<platform::Ref<platform::GameObject>> _disableObjects;

    platform::Color FogColor() const { return fogColor_; }
    void SetFogColor(platform::Color color) { fogColor_ = color; }
    // The far clip distance it last set (the camera's at start).
    float FarClipPlane() const { return farClipPlane_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One window below the target: counts toward the threshold, and past it lowers the distance.
    void LowFrameRate();
    void LowerFarClipPlane();
    void EnableFog() const;
    void DefaultFogSettings() const;
    static void SetFogPlanes(float farClipPlane);

    platform::Color fogColor_{0.0f, 0.682f, 1.0f, 1.0f};
    bool isObjectsDisabled_ = false;
    float accum_ = 0.0f;
    int frames_ = 0;
    float timeleft_ = 0.0f;
    float intervalTimeLeft_ = 0.0f;
    float farClipPlane_ = 0.0f;
};

}  // namespace games::voxel
