#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
}

namespace games::voxel {

// Makes a button picture catch touches only where its alpha reaches `_alphaThreshold`.
class SetupImageAlphaTest : public platform::Component {
public:
    platform::Ref<platform::Image> _image;
    float _alphaThreshold = 0.1f;

    void Awake() override;
};

}  // namespace games::voxel
