#pragma once

#include "platform/core/Component.h"
#include "platform/physics2d/ICollisionHandler2D.h"

namespace games::giftaroo {

// A falling item: it destroys itself when it lands on the "Ground".
class DropItem : public platform::Component, public platform::ICollisionHandler2D {
public:
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
};

}  // namespace games::giftaroo
