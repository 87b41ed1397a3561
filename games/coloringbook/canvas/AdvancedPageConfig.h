#pragma once

#include <memory>

#include "games/coloringbook/canvas/PageConfigBase.h"
#include "platform/tasks/Task.h"

namespace games::coloringbook {

// A page with an outline picture drawn over the painting and a region picture that keeps strokes
// inside the outlines. The canvas reads the cached pictures, so both are loaded before the page is
// handed over.
class AdvancedPageConfig : public PageConfigBase {
public:
    virtual platform::Task<std::shared_ptr<platform::Texture2D>> GetOutlineTexture() = 0;
    virtual platform::Task<std::shared_ptr<platform::Texture2D>> GetRegionTexture() = 0;
    virtual const std::shared_ptr<platform::Texture2D>& OutlineTexture() const = 0;
    virtual void SetOutlineTexture(std::shared_ptr<platform::Texture2D> texture) = 0;
    virtual const std::shared_ptr<platform::Texture2D>& RegionTexture() const = 0;
    virtual void SetRegionTexture(std::shared_ptr<platform::Texture2D> texture) = 0;
};

}  // namespace games::coloringbook
