#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ICanvasRaycastFilter.h"

namespace logger {
class TbLogger;
}

namespace platform {
class Image;
}

namespace games::voxel {

// Lets touches through the see-through parts of a button's picture: the image on its object is hit
// only where the picture's alpha, sampled bilinearly, is above 0.1. The alpha is read once, at start.
class AlphaButtonClickMask : public platform::Component, public platform::ICanvasRaycastFilter {
public:
    static constexpr float AlphaThreshold = 0.1f;
    static constexpr const char* NoTextureError = "This script need an Image with a readbale Texture2D to work.";

    void Construct(logger::TbLogger& logger) { logger_ = &logger; }

    void Start() override;
    // Without a picture read at start, every touch in the rectangle counts.
    bool IsRaycastLocationValid(glm::vec2 screenPoint, const platform::Camera* eventCamera) const override;

private:
    // Bilinear alpha at a texel position (pixel centres at +0.5), clamped to the picture.
    float AlphaAt(glm::vec2 texel) const;

    platform::Ref<platform::Image> image_;
    logger::TbLogger* logger_ = nullptr;
    std::vector<float> alpha_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace games::voxel
