#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/rendering/RenderTexture.h"

namespace platform {

// A component on a camera's object that turns the camera's finished picture into the one shown.
// After the camera has drawn (between its BeforeImageEffects and AfterImageEffects command buffers),
// the enabled effects on its object run in the order they sit on it: each reads `source` and writes
// `destination`, which is the next one's source; the last one writes the camera's target texture, or
// a picture that is then copied into the camera's part of the screen. The pictures are the size of
// the camera's pixel rectangle. A camera without enabled effects draws straight into its target.
// Subclasses that override OnEnable or OnDisable call the base version.
class ImageEffect : public Component {
public:
    virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination) = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
