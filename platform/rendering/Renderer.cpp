/*
 * Registers a renderer for drawing while it is enabled, and derives its world bounds from the
 * local ones its subclass reports.
 */
#include "platform/rendering/Renderer.h"

#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/RenderSystem.h"

namespace platform {

Bounds Renderer::GetBounds() const {
    Bounds local;
    if (!LocalBounds(local)) return {GetTransform().Position(), glm::vec3(0.0f)};
    return local.Transformed(GetTransform().LocalToWorldMatrix());
}

void Renderer::OnEnable() { EngineServices::Current().Rendering().AddRenderer(*this); }

void Renderer::OnDisable() {
    // Render clears the flag of registered renderers only, so one removed while visible would stay
    // so.
    visible_ = false;
    EngineServices::Current().Rendering().RemoveRenderer(*this);
}

}  // namespace platform
