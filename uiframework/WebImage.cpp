/*
 * Puts a downloaded picture on a RawImage by way of a container made in Construct, which must run
 * before a load can succeed. SetImageUri numbers its call, awaits the container's download and
 * then takes the texture from it; the aspect-preserving variant awaits SetImageUri and resizes
 * afterwards.
 */
#include "uiframework/WebImage.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"
#include "uiframework/RawImageExtensions.h"

namespace uiframework {

void WebImage::Construct(IWebImageContainer::Factory& containers) { container_ = containers.Create(); }

void WebImage::Awake() { target_ = GetComponent<platform::RawImage>(); }

platform::Task<bool> WebImage::SetImageUri(std::string url) {
    if (!container_) {
        platform::EngineLog::Error("WebImage on '" + GetGameObject().Name() + "': no image container was injected");
        co_return false;
    }
    const unsigned request = ++requests_;
    const WebDownloadResult result = co_await container_->Download(url);
    if (request != requests_) co_return false;
    if (!result.Success) {
        platform::EngineLog::Error("Could not set texture:\n" + url + "\n" + result.Error);
        co_return false;
    }
    // Awake may have found no RawImage, so the lookup repeats once a frame. The number is checked
    // again after the wait, which lets an overtaken call leave the loop.
    while (!target_) {
        target_ = GetComponent<platform::RawImage>();
        if (!target_) co_await platform::NextFrame{};
        if (request != requests_) co_return false;
    }
    target_->texture = container_->GetTexture();
    co_return true;
}

platform::Task<bool> WebImage::SetImageUriPreserveAspect(std::string url) {
    const bool set = co_await SetImageUri(std::move(url));
    // Must follow the load, since the width is computed from the new texture's size.
    if (set && target_) RawImageExtensions::SetWidthBasedOnAspectRatio(*target_);
    co_return set;
}

std::shared_ptr<platform::Texture2D> WebImage::GetTexture() const { return container_ ? container_->GetTexture() : nullptr; }

}  // namespace uiframework
