#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "bundles/AssetRequest.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/Event.h"

namespace bundles {

// Reads a local PNG or JPEG file into a texture.
class ReadTextureRequest : public AssetRequest {
public:
    static constexpr const char* Tag = "[LoadTextureRequest] ";

    ReadTextureRequest(const logger::TbLogger& logger, std::string localPath,
                       std::function<void(std::shared_ptr<platform::Texture2D>)> onSuccess, std::function<void()> onFailure);

    platform::Routine Execute() override;
    // A read cannot be paused or cancelled.
    void Pause() override {}
    void Resume() override {}
    void Cancel() override {}

    // A new texture of the picture; null, with a warning, for bytes that are not a picture.
    std::shared_ptr<platform::Texture2D> ConvertToTexture(std::string_view bytes) const;

    const std::shared_ptr<platform::Texture2D>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<platform::Texture2D> texture) { texture_ = std::move(texture); }

    platform::Event<std::shared_ptr<platform::Texture2D>> OnSuccess;

private:
    platform::Routine ReadRoutine();
    void Fail();

    std::shared_ptr<platform::Texture2D> texture_;
};

}  // namespace bundles
