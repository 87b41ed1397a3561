/*
 * Drives a UrlImageLoader from public fields. Awake finds the target image, Start loads or resets
 * depending on ImageURL, and SetImageUri handles later changes. LoadImage passes the current field
 * values to the loader, so changing a field affects the next load only.
 */
#include "uiframework/WebImageOld.h"

#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace uiframework {

void WebImageOld::Awake() {
    platform::Transform* child = GetTransform().Find("TargetImage");
    if (child) targetImage = child->GetGameObject().GetComponentInChildren<platform::Image>(true);
    if (!targetImage) {
        platform::EngineLog::Error("WebImageOld on '" + GetGameObject().Name() +
                                   "' needs a direct child \"TargetImage\" with an Image on it or below it");
    }
}

void WebImageOld::Start() {
    if (ImageURL.empty()) {
        ResetImage();
    } else {
        LoadImage();
    }
}

void WebImageOld::ResetImage() {
    // Cancelled first, even without a target, because a load still running could later replace the
    // placeholder.
    loader_.Cancel();
    if (!HasTarget("ResetImage")) return;
    targetImage->sprite = PlaceHolderTexture ? platform::Sprite::Create(PlaceHolderTexture) : nullptr;
}

void WebImageOld::LoadImage() {
    if (ImageURL.empty()) {
        ResetImage();
        return;
    }
    if (!HasTarget("LoadImage")) return;
    loader_.Load(targetImage, ImageURL, {PlaceHolderTexture, ErrorTexture, UseFade ? FadeTime : 0.0f});
}

void WebImageOld::SetImageUri(const std::string& imageUri) {
    // Repeating the current URL does not retry a failed load; LoadImage does.
    if (imageUri == ImageURL) return;
    ImageURL = imageUri;
    LoadImage();
}

bool WebImageOld::HasTarget(const char* operation) const {
    if (targetImage) return true;
    platform::EngineLog::Error("WebImageOld." + std::string(operation) + " on '" + GetGameObject().Name() + "': there is no target image");
    return false;
}

}  // namespace uiframework
