/*
 * Passes the view's calls on to the image and clip player that Awake looks up, so Awake has to run
 * first. Picture calls go through ImageOrError, which logs a missing image, while animation calls
 * skip a missing player silently.
 */
#include "gamesframework/visuals/ImageView.h"

#include <string>

#include "gamesframework/utilities/GameObjectUtils.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void ImageView::Awake() {
    GameObjectUtils::RemoveCloneFromName(GetGameObject());
    _animation = GetComponent<platform::Animation>();
    // Looked up only here: an image added to the object later is not found.
    _image = GetComponent<platform::Image>();
}

void ImageView::Init(std::shared_ptr<platform::Sprite> sprite) {
    if (platform::Image* image = ImageOrError("Init")) image->sprite = std::move(sprite);
}

glm::vec2 ImageView::GetSize() const {
    const platform::Image* image = ImageOrError("GetSize");
    // A zero size can mean a missing image or an empty rectangle; only the first is logged.
    return image ? image->GetRectTransform().GetRect().Size() : glm::vec2(0.0f);
}

void ImageView::OnPress() { Play(_pressAnimation); }

void ImageView::OnRelease() { Play(_releaseAnimation); }

void ImageView::OnAppear() { Play(_popupAnimation); }

void ImageView::StopAnimations() {
    if (platform::Animation* animation = _animation.Get()) animation->Stop();
}

platform::Image* ImageView::ImageOrError(const char* operation) const {
    platform::Image* image = _image.Get();
    if (!image) platform::EngineLog::Error(std::string("ImageView.") + operation + ": '" + GetGameObject().Name() + "' has no image");
    return image;
}

void ImageView::Play(const char* clip) {
    if (platform::Animation* animation = _animation.Get()) animation->Play(clip);
}

}  // namespace gamesframework
