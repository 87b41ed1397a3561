#pragma once

#include "platform/core/Component.h"

namespace games::coloringbook {

// The button on its object switches full-screen mode on and off, keeping the screen size.
class FullScreenButtonController : public platform::Component {
public:
    void Start() override;
};

}  // namespace games::coloringbook
