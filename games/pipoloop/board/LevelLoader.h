#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace platform {
class Camera;
}

namespace games::pipoloop {

class PipoloopGameLogic;

// Drives a level: colours the camera and sets the board up at start, then feeds it every frame.
class LevelLoader : public platform::Component {
public:
    // Template data.
    platform::Ref<platform::Camera> mainCamera;
    platform::Color cameraColor{0.55f, 0.8f, 0.95f, 1.0f};

    void Construct(PipoloopGameLogic& gameLogic);

    void Start() override;
    void Update() override;

private:
    platform::Ref<PipoloopGameLogic> gameLogic_;
};

}  // namespace games::pipoloop
