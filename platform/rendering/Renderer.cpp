#include "platform/rendering/Renderer.h"

#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/rendering/RenderSystem.h"

namespace platform {

Bounds Renderer::GetBounds() const {
    Bounds local;
    if (!LocalBounds(local)) return {GetTransform().Position(), glm::vec3(0.0f)};
    return local.Transformed(GetTransform().LocalToWorldMatrix());
}

bool Renderer::IsVisible() const { return drawnFrame_ != kNeverDrawn && drawnFrame_ + 1 >= Time::FrameCount(); }

void Renderer::NoteDrawn() const { drawnFrame_ = Time::FrameCount(); }

void Renderer::OnEnable() { EngineServices::Current().Rendering().AddRenderer(*this); }

void Renderer::OnDisable() { EngineServices::Current().Rendering().RemoveRenderer(*this); }

}  // namespace platform
