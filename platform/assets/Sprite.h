#pragma once

#include "platform/assets/Asset.h"

namespace platform {

// A picture shown by images and buttons.
class Sprite : public Asset {
public:
    using Asset::Asset;
};

}  // namespace platform
