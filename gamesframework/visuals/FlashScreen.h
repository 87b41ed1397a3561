#pragma once

#include <functional>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace gamesframework {

// Flashes a coloured full-screen image: the canvas group's alpha rises along _fadeIn over
// _fadeInTime seconds and falls along 1 - _fadeOut over _fadeOutTime seconds (the curves run over
// 0..1 of the fade). The image's object is shown only during a fade. A fade time of 0 or less is an
// instant fade. Callbacks may be empty. The image sits on an object other than this component's, as
// hiding it must not stop the fade.
class FlashScreen : public platform::Component {
public:
    platform::Ref<platform::Image> _flashTexture;
    platform::Ref<platform::CanvasGroup> _canvas;
    float _fadeInTime = 0.0f;
    float _fadeOutTime = 0.0f;
    platform::AnimationCurve _fadeIn;
    platform::AnimationCurve _fadeOut;
    platform::Color _color{1.0f, 1.0f, 1.0f, 1.0f};

    // Hides the image and gives it _color.
    void Start() override;

    // Fades in, then out; onFinishCallback runs once the image is hidden again.
    void Flash(std::function<void()> onFinishCallback = {});
    void FadeIn(std::function<void()> onFinishCallback = {});
    void FadeOut(std::function<void()> onFinishCallback = {});

    // Show the image; alpha along the curve each frame; then alpha 1, the callback, one more frame.
    platform::Routine FadeInAsync(std::function<void()> onFinishCallback);
    // Show the image; alpha along 1 - the curve each frame; then alpha 0, the image hidden, the
    // callback, one more frame.
    platform::Routine FadeOutAsync(std::function<void()> onFinishCallback);

private:
    // Both the image and the canvas group are there; otherwise an error naming the operation.
    bool Ready(const char* operation) const;
    void ShowImage(bool visible) const;
    // Sets alphaAt(t / seconds) each frame while t ≤ seconds; ends early when a part is gone.
    platform::Routine Fade(float seconds, std::function<float(float)> alphaAt);
};

}  // namespace gamesframework
