/*
 * Fetches a picture, decodes it and shows it on an Image. Load checks its arguments and starts
 * Run, which reads a file or awaits HTTP and then awaits FadeIn. The counter loads_ ties them
 * together: Cancel raises it, a run keeps the number it started with, and a run that finds its
 * number outdated after a wait stops without touching the image. The fade's image and end alpha
 * live in members so that Cancel can finish a fade from outside.
 */
#include "uiframework/UrlImageLoader.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/assets/Sprite.h"
#include "platform/content/HttpClient.h"
#include "platform/core/Time.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"
#include "uiframework/WebRequestResult.h"

namespace uiframework {
namespace {

constexpr std::string_view kFileScheme = "file://";

void Show(platform::Image& image, const std::shared_ptr<platform::Texture2D>& texture) {
    image.sprite = texture ? platform::Sprite::Create(texture) : nullptr;
}

WebRequestResult ReadLocalPicture(std::string_view url) {
    const std::string path(url.substr(kFileScheme.size()));
    std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes) return {false, {}, "cannot read the file " + path};
    return {true, std::move(*bytes), {}};
}

}  // namespace

void UrlImageLoader::Load(platform::Ref<platform::Image> target, std::string url, UrlImageLoadOptions options) {
    // Comes before the checks, so even a refused call ends the previous load; it also raises
    // loads_ to the number Run receives below.
    Cancel();
    if (!target) {
        platform::EngineLog::Error("UrlImageLoader.Load: there is no image to load '" + url + "' into");
        return;
    }
    // NaN compares false with everything, so the < test alone would let it through.
    if (std::isnan(options.fadeTime) || options.fadeTime < 0.0f) {
        platform::EngineLog::Warning("UrlImageLoader.Load: the fade time of '" + url + "' must be 0 or more; no fade");
        options.fadeTime = 0.0f;
    }
    if (url.empty()) {
        Fail(*target, url, "the URL is empty", options.error);
        return;
    }
    Run(std::move(target), std::move(url), std::move(options), loads_);
}

platform::Task<> UrlImageLoader::Run(platform::Ref<platform::Image> target, std::string url, UrlImageLoadOptions options, unsigned load) {
    Show(*target, options.placeholder);
    WebRequestResult result;
    if (url.starts_with(kFileScheme)) {
        result = ReadLocalPicture(url);
    } else {
        result = WebRequestResult::FromResponse(co_await platform::HttpClient::GetAsync(url));
    }
    // During the wait a newer load may have started or the image may have gone, so both are
    // checked before the image is used.
    if (load != loads_ || !target) co_return;
    std::shared_ptr<platform::Texture2D> texture = result.Result ? platform::Texture2D::Decode(result.Data, url) : nullptr;
    if (!texture) {
        Fail(*target, url, result.Result ? "not a PNG or JPEG picture" : result.Error, options.error);
        co_return;
    }
    Show(*target, texture);
    if (options.fadeTime > 0.0f) co_await FadeIn(target, options.fadeTime, load);
}

platform::Task<> UrlImageLoader::FadeIn(platform::Ref<platform::Image> target, float fadeTime, unsigned load) {
    fading_ = target;
    // Relies on Cancel having restored the alpha: a load started in mid-fade would otherwise take
    // a half-faded value as its end value.
    fadeAlpha_ = target->color.a;
    const double start = platform::Time::TimeAsDouble();
    for (double elapsed = 0.0; elapsed < fadeTime; elapsed = platform::Time::TimeAsDouble() - start) {
        // With an end alpha of 0.8 and a 2 s fade, 0.5 s in gives 0.2. The first pass has elapsed
        // 0, so the picture starts out transparent.
        target->color.a = fadeAlpha_ * static_cast<float>(elapsed / fadeTime);
        co_await platform::NextFrame{};
        // A newer load has put the alpha back already.
        if (load != loads_ || !target) co_return;
    }
    EndFade();
}

void UrlImageLoader::Cancel() {
    ++loads_;
    // The outdated FadeIn returns without restoring the alpha, so it is done here.
    EndFade();
}

void UrlImageLoader::Fail(platform::Image& target, const std::string& url, const std::string& error,
                          const std::shared_ptr<platform::Texture2D>& errorTexture) {
    platform::EngineLog::Warning("UrlImageLoader: could not load '" + url + "': " + error);
    Show(target, errorTexture);
}

void UrlImageLoader::EndFade() {
    if (fading_) fading_->color.a = fadeAlpha_;
    fading_ = nullptr;
}

}  // namespace uiframework
