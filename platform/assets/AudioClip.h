#pragma once

#include <string>

#include "platform/assets/Asset.h"

namespace platform {

// A sound from the content, kept as its encoded file bytes.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, std::string encodedBytes) : Asset(std::move(name)), encodedBytes_(std::move(encodedBytes)) {}

    const std::string& EncodedBytes() const { return encodedBytes_; }

private:
    std::string encodedBytes_;
};

}  // namespace platform
