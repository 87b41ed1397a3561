#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace games::voxel {

// Shows the average frame rate of every updateInterval seconds as "12.34 FPS".
class HUDFPS : public platform::Component {
public:
    // Scene data.
    float updateInterval = 0.5f;
    platform::Ref<platform::Text> _fpsCounter;

    void Start() override;
    void Update() override;

private:
    float accum_ = 0.0f;
    int frames_ = 0;
    float timeleft_ = 0.0f;
};

}  // namespace games::voxel
