#pragma once

#include <string>

namespace platform {

// A named moment of an animation with its values: an integer, a float and a text. The skeleton
// declares each event name with default values; a key of an animation may override them.
struct SkeletonEvent {
    std::string name;
    float time = 0.0f;  // seconds into the animation
    int intValue = 0;
    float floatValue = 0.0f;
    std::string text;
};

}  // namespace platform
