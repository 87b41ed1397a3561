#pragma once

#include <memory>
#include <string>

#include "platform/assets/Texture2D.h"
#include "platform/core/Ref.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskOwner.h"
#include "platform/ui/Image.h"

namespace uiframework {

struct UrlImageLoadOptions {
    std::shared_ptr<platform::Texture2D> placeholder;  // shown while loading; null: no picture
    std::shared_ptr<platform::Texture2D> error;        // shown on failure; null: no picture
    float fadeTime = 0.0f;                             // scaled seconds the picture fades in over; 0: at once
};

// Loads pictures from URLs (HTTP GET, or a local "file://" path) into Images, one load at a time: a new load cuts short the one
// before it, and loads still running end with the loader. Nothing is cached.
class UrlImageLoader : public platform::TaskOwner {
public:
    // Shows the placeholder, then the downloaded picture fading in from transparent to the image's
    // alpha, or the error picture (with a warning in the engine log) when the request fails, the
    // status is not 2xx or the bytes are not a PNG or JPEG picture. A negative or NaN fade time is
    // refused with a warning and no fade.
    void Load(platform::Ref<platform::Image> target, std::string url, UrlImageLoadOptions options);
    // Stops the load in progress: its picture is never shown, and a fade ends at its final alpha.
    void Cancel();

private:
    platform::Task<> Run(platform::Ref<platform::Image> target, std::string url, UrlImageLoadOptions options, unsigned load);
    platform::Task<> FadeIn(platform::Ref<platform::Image> target, float fadeTime, unsigned load);
    void Fail(platform::Image& target, const std::string& url, const std::string& error,
              const std::shared_ptr<platform::Texture2D>& errorTexture);
    // Puts the alpha of a fade in progress at its end value.
    void EndFade();

    unsigned loads_ = 0;  // the newest load; older ones stop at their next step
    platform::Ref<platform::Image> fading_;
    float fadeAlpha_ = 1.0f;
};

}  // namespace uiframework
