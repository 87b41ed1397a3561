#pragma once

#include <string>
#include <string_view>

namespace platform {

// A snapshot of one layer's current state.
struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;          // seconds at speed 1
    float normalizedTime = 0.0f;  // whole loops counted: 1.5 is halfway through the second loop
    float speed = 1.0f;           // the state's own speed
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace platform
