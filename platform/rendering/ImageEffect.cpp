/*
 * Adds the effect to the current engine's render system when enabled and removes it again when
 * disabled.
 */
#include "platform/rendering/ImageEffect.h"

#include "platform/core/EngineServices.h"
#include "platform/rendering/RenderSystem.h"

namespace platform {

void ImageEffect::OnEnable() { EngineServices::Current().Rendering().AddImageEffect(*this); }

void ImageEffect::OnDisable() { EngineServices::Current().Rendering().RemoveImageEffect(*this); }

}  // namespace platform
