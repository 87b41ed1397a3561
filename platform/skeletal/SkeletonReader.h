#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Texture2D.h"
#include "platform/skeletal/Skeleton2D.h"

namespace platform {

// Reads a skeleton from its JSON (the format is described in the README). Pictures are named by
// their content address and come from `pictures`, each once; a source that returns null or throws
// makes the picture's attachment a fault. Throws SkeletonFormatError naming the first fault and
// where it is ("bone 2 ('arm'), key 'parent': ...").
class SkeletonReader {
public:
    using PictureSource = std::function<std::shared_ptr<Texture2D>(const std::string& picture)>;

    static std::shared_ptr<Skeleton2D> Read(std::string_view json, std::string name, const PictureSource& pictures);
};

}  // namespace platform
