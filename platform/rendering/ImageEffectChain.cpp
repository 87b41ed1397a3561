/*
 * Runs a camera's image effects as a chain of pictures, in two steps: Collect stores the camera's
 * effects, then Run passes the picture through them. Run uses whatever the last Collect stored, so
 * Collect must come first for each camera.
 */
#include "platform/rendering/ImageEffectChain.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/HookCall.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Graphics.h"

namespace platform {

bool ImageEffectChain::Collect(const Camera& camera, std::span<ImageEffect* const> enabled) {
    effects_.clear();
    if (enabled.empty()) return false;
    // Walking the object's components, not the enabled list, is what gives the effects their order
    // on the object.
    for (const std::unique_ptr<Component>& component : camera.GetGameObject().Components()) {
        const auto found = std::find_if(enabled.begin(), enabled.end(), [&](const ImageEffect* effect) {
            return static_cast<const Component*>(effect) == component.get();
        });
        if (found != enabled.end()) effects_.emplace_back(*found);
    }
    return !effects_.empty();
}

void ImageEffectChain::Run(RenderTexturePool& temporaries, const std::shared_ptr<RenderTexture>& source,
                           const std::shared_ptr<RenderTexture>& destination) {
    std::shared_ptr<RenderTexture> current = source;
    for (size_t i = 0; i < effects_.size(); ++i) {
        ImageEffect* effect = effects_[i].Get();
        if (!effect || !effect->IsActiveAndEnabled()) continue;
        // Judged by position, not by which effects will still run. With three effects and the
        // third switched off, the first writes t1, the second reads t1 and writes t2, and the copy
        // after the loop brings t2 to the destination.
        const bool last = i + 1 == effects_.size();
        std::shared_ptr<RenderTexture> next = last ? destination : temporaries.Get(source->Width(), source->Height(), 0, source->Format());
        CallHook(*effect, "OnRenderImage", [&] { effect->OnRenderImage(current, next); });
        // Released after the effect has read it; the source belongs to the caller and never goes
        // to the pool.
        if (current != source) temporaries.Release(current);
        current = std::move(next);
    }
    if (current == destination) return;
    Graphics::Blit(current, destination);
    if (current != source) temporaries.Release(current);
}

}  // namespace platform
