#pragma once

#include <memory>
#include <string>

#include "platform/assets/Texture2D.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBehaviour.h"
#include "uiframework/UrlImageLoader.h"

namespace uiframework {

// The older URL image: loads ImageURL into the first Image on its direct child "TargetImage" (or
// below it), with a placeholder while loading, an error picture on failure and a fade-in.
class WebImageOld : public platform::UIBehaviour {
public:
    std::string ImageURL;
    std::shared_ptr<platform::Texture2D> PlaceHolderTexture;
    std::shared_ptr<platform::Texture2D> ErrorTexture;
    float FadeTime = 2.0f;
    bool UseFade = true;
    platform::Ref<platform::Image> targetImage;

    // Finds targetImage; without a "TargetImage" child or an Image there, logs an error.
    void Awake() override;
    void Start() override;

    // Stops a load in progress and shows the whole placeholder texture, or no picture without one.
    void ResetImage();
    // Loads ImageURL, or resets the image when it is empty.
    void LoadImage();
    // Nothing when the URL is the current one; otherwise stores it and loads it.
    void SetImageUri(const std::string& imageUri);

private:
    // False, with a log line naming the operation, when there is no target image.
    bool HasTarget(const char* operation) const;

    UrlImageLoader loader_;
};

}  // namespace uiframework
