#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"

namespace platform {
class Sprite;
}

namespace games::coloringbook {

// A parsed palette entry: a colour, or a pattern picture (painted as opaque white times the pattern).
class ToolRenderEffect {
public:
    ToolRenderEffect(std::string name, platform::Color color) : name_(std::move(name)), color_(color) {}
    ToolRenderEffect(std::string name, std::shared_ptr<platform::Sprite> sprite) : name_(std::move(name)), sprite_(std::move(sprite)) {}

    // The entry as written, "#" included.
    const std::string& Name() const { return name_; }
    platform::Color Color() const { return color_; }
    const std::shared_ptr<platform::Sprite>& Sprite() const { return sprite_; }
    bool IsPattern() const { return sprite_ != nullptr; }

private:
    std::string name_;
    platform::Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<platform::Sprite> sprite_;
};

}  // namespace games::coloringbook
