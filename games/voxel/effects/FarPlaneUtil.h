#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Camera;
class Text;
}  // namespace platform

namespace games::voxel {

// A tuning panel for the camera's far plane: four buttons move it by +100, +10, -100 and -10, and the
// text shows it every frame.
class FarPlaneUtil : public platform::Component {
public:
    static constexpr int CoarseStep = 100;
    static constexpr int FineStep = 10;

    // Scene data.
    platform::Ref<platform::Camera> _camera;
    platform::Ref<platform::Text> _farPlaneText;
    platform::Ref<platform::Button> _increaseFarPlane;
    platform::Ref<platform::Button> _increaseFarPlaneFine;
    platform::Ref<platform::Button> _decreaseFarPlane;
    platform::Ref<platform::Button> _decreaseFarPlaneFine;

    void ChangeFarPlaneValue(int delta);

    void Start() override;
    void Update() override;

private:
    void Bind(platform::Button* button, int delta);
};

}  // namespace games::voxel
