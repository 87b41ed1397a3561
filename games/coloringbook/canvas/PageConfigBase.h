#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace logger {
class TbLogger;
}
namespace platform {
class Texture2D;
}

namespace games::coloringbook {

// A page the painting canvas can paint: its id (which names its snapshot files), an optional start
// picture and its size in pixels.
class PageConfigBase {
public:
    virtual ~PageConfigBase() = default;

    const std::string& UniqueId() const { return uniqueId_; }
    void SetUniqueId(std::string id) { uniqueId_ = std::move(id); }
    const std::shared_ptr<platform::Texture2D>& StartImageTexture() const { return startImageTexture_; }
    void SetStartImageTexture(std::shared_ptr<platform::Texture2D> texture) { startImageTexture_ = std::move(texture); }

    virtual glm::vec2 GetSize(const logger::TbLogger& logger) const = 0;

private:
    std::string uniqueId_;
    std::shared_ptr<platform::Texture2D> startImageTexture_;
};

}  // namespace games::coloringbook
