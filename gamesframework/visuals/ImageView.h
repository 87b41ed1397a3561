#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "gamesframework/visuals/ObjectView.h"
#include "platform/animation/Animation.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace gamesframework {

// A view of one picture on the object's UI image, with press, release and pop-up animations played
// by the object's clip player. Without a clip player the animation calls do nothing.
class ImageView : public ObjectView {
public:
    static constexpr const char* _pressAnimation = "PressAnimation";
    static constexpr const char* _releaseAnimation = "ReleaseAnimation";
    static constexpr const char* _popupAnimation = "PopUpAnimation";

    // Drops "(Clone)" from the object's name and finds the clip player and the image.
    void Awake() override;

    void Init(std::shared_ptr<platform::Sprite> sprite);
    // The width and height of the image's rectangle; (0, 0) without an image.
    glm::vec2 GetSize() const;
    void OnPress();
    void OnRelease();
    void OnAppear();
    void StopAnimations();

private:
    // Null without an image, with an error naming the operation.
    platform::Image* ImageOrError(const char* operation) const;
    void Play(const char* clip);

    platform::Ref<platform::Animation> _animation;
    platform::Ref<platform::Image> _image;
};

}  // namespace gamesframework
