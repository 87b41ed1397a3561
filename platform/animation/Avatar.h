#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"

namespace platform {

// The skeleton an animated character is rigged with: its bones, each named by the '/'-separated
// path of child names from the animated object to the bone's object ("" is that object itself), as
// clip curves name the objects they drive.
class Avatar : public Asset {
public:
    Avatar(std::string name, std::vector<std::string> bonePaths) : Asset(std::move(name)), bonePaths_(std::move(bonePaths)) {}

    const std::vector<std::string>& BonePaths() const { return bonePaths_; }
    // At least one bone, and no bone listed twice.
    bool IsValid() const;

private:
    std::vector<std::string> bonePaths_;
};

}  // namespace platform
