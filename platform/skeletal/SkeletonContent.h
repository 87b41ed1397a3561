#pragma once

#include <memory>
#include <string>

#include "platform/skeletal/Skeleton2D.h"

namespace platform {

class ContentSystem;

// Loads skeletons from the content: a skeleton is a text entry holding its JSON, and its pictures
// are texture entries named by address in that JSON.
class SkeletonContent {
public:
    // The skeleton of the text entry at `address`, with its pictures, loaded within the call. A
    // missing entry or picture, or JSON that does not read, gives null and one error line naming
    // the entry's file and the first fault.
    static std::shared_ptr<Skeleton2D> Load(ContentSystem& content, const std::string& address);
};

}  // namespace platform
