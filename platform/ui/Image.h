#pragma once

#include <memory>

#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {

// A UI picture tinted by a colour.
class Image : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Sprite> sprite;
};

}  // namespace platform
