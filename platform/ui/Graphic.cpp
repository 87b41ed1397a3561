#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

Canvas* Graphic::GetCanvas() const {
    for (const GameObject* object = &GetGameObject(); object;) {
        for (const auto& component : object->Components()) {
            if (auto* canvas = dynamic_cast<Canvas*>(component.get()); canvas && canvas->IsActiveAndEnabled()) return canvas;
        }
        const Transform* parent = object->GetTransform().Parent();
        object = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

Color Graphic::EffectiveColor() const { return WithAlpha(color, color.a * CanvasGroup::CombinedAlpha(GetGameObject())); }

bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const {
    if (!IsActiveAndEnabled() || !raycastTarget) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, eventCamera)) return false;
    if (!CanvasGroup::AllowsRaycasts(GetGameObject())) return false;
    return IsRaycastLocationValid(screenPoint, eventCamera);
}

bool Graphic::IsRaycastLocationValid(glm::vec2 /*screenPoint*/, const Camera* /*eventCamera*/) const { return true; }

void Graphic::PopulateMesh(std::vector<UIVertex>& vertices) const {
    AddQuad(vertices, GetRectTransform().GetRect(), Rect(0.0f, 0.0f, 1.0f, 1.0f));
}

void Graphic::AddQuad(std::vector<UIVertex>& vertices, const Rect& rect, const Rect& uv) const {
    const Color tint = EffectiveColor();
    vertices.push_back({glm::vec3(rect.x, rect.y, 0.0f), tint, glm::vec2(uv.x, uv.y)});
    vertices.push_back({glm::vec3(rect.x, rect.y + rect.height, 0.0f), tint, glm::vec2(uv.x, uv.y + uv.height)});
    vertices.push_back({glm::vec3(rect.x + rect.width, rect.y + rect.height, 0.0f), tint,
                        glm::vec2(uv.x + uv.width, uv.y + uv.height)});
    vertices.push_back({glm::vec3(rect.x + rect.width, rect.y, 0.0f), tint, glm::vec2(uv.x + uv.width, uv.y)});
}

void Graphic::SetLayoutDirty() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

void Graphic::OnEnable() {
    CanvasRegistry::MarkHierarchyChanged();
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    CanvasRegistry::MarkHierarchyChanged();
    SetLayoutDirty();
}

}  // namespace platform
