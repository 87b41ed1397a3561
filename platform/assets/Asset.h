#pragma once

#include <string>

#include "platform/core/Object.h"

namespace platform {

// Base of the loadable assets (pictures, clips, data assets). Assets live until their owner drops them.
class Asset : public Object {
public:
    explicit Asset(std::string name) : Object(std::move(name)) {}

protected:
    void DestroyNow() override { MarkDestroyed(); }
};

}  // namespace platform
