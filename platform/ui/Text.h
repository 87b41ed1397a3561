#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {

// A UI text element.
class Text : public Component {
public:
    std::string text;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace platform
