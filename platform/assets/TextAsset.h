#pragma once

#include <string>

#include "platform/assets/Asset.h"

namespace platform {

// A text file from the content: its bytes as they are.
class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), text_(std::move(text)) {}

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace platform
