/*
 * Finds what clips, scales and fades a graphic, tests pointer hits on it and builds its default
 * quad. The masks and root canvas above it are cached and collected again when the registry's
 * hierarchy version has moved, so a method refreshes them before reading them. Clip rectangles and
 * culling compare axis-aligned bounds in the root canvas's space, while pointer tests ask each
 * mask about the screen point itself. Enabling and disabling raise the version and ask for a
 * layout rebuild.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {
namespace {

const GameObject* ParentObject(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

// The axis-aligned bounds of the rectangle in the space `toSpace` maps world points to. The map is
// affine, so the rectangle becomes a parallelogram: a corner plus two edge vectors, whose negative
// parts push the minimum down and positive parts push the maximum up.
Rect BoundsIn(const RectTransform& rect, const glm::mat4& toSpace) {
    const glm::mat4 toSpaceFromLocal = toSpace * rect.LocalToWorldMatrix();
    const Rect local = rect.GetRect();
    const glm::vec2 corner(toSpaceFromLocal * glm::vec4(local.x, local.y, 0.0f, 1.0f));
    // The matrix's first two columns are the images of the local unit axes without the
    // translation, so scaling them by width and height gives the edge vectors.
    const glm::vec2 across = glm::vec2(toSpaceFromLocal[0]) * local.width;
    const glm::vec2 up = glm::vec2(toSpaceFromLocal[1]) * local.height;
    // For a 4 by 2 rectangle with its corner at the origin, turned a quarter counterclockwise,
    // across is (0, 4) and up is (-2, 0), so the bounds run from (-2, 0) to (0, 4).
    const glm::vec2 min = corner + glm::min(across, glm::vec2(0.0f)) + glm::min(up, glm::vec2(0.0f));
    const glm::vec2 max = corner + glm::max(across, glm::vec2(0.0f)) + glm::max(up, glm::vec2(0.0f));
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// The inverse of a root canvas's matrix. The graphics of a canvas ask for the same one in turn, so
// the last one is kept (UI runs on the main thread only).
const glm::mat4& InverseOf(const glm::mat4& world) {
    static glm::mat4 lastWorld(0.0f);
    static glm::mat4 lastInverse(0.0f);
    if (world != lastWorld) {
        lastWorld = world;
        lastInverse = glm::inverse(world);
    }
    // The next call with another matrix overwrites what this reference points to, so a caller that
    // keeps the result must copy it, as WorldToCanvas does by returning a value.
    return lastInverse;
}

// The common part of two rectangles; of zero size where they do not meet.
Rect Intersection(const Rect& a, const Rect& b) {
    const glm::vec2 min = glm::max(a.Min(), b.Min());
    // Raising the maximum to at least the minimum prevents a negative size: spans 0..2 and 5..8
    // give 5..5, of width 0.
    const glm::vec2 max = glm::max(min, glm::min(a.Max(), b.Max()));
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

}  // namespace

Canvas* Graphic::GetCanvas() const {
    for (const GameObject* object = &GetGameObject(); object;) {
        for (const auto& component : object->Components()) {
            // A disabled canvas is passed over, and the search goes on to the next one above.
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
    RefreshClipping();
    for (const MaskEntry& entry : masks_) {
        // A mask destroyed since the list was built reads as null and no longer blocks the
        // pointer.
        if (const RectMask2D* live = entry.mask.Get(); live && !live->ContainsScreenPoint(screenPoint, eventCamera)) return false;
    }
    if (!CanvasGroup::AllowsRaycasts(GetGameObject())) return false;
    if (!IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    for (const ICanvasRaycastFilter* filter : GetGameObject().GetComponents<ICanvasRaycastFilter>()) {
        // The cast crosses from the interface to the component behind it; a filter that is not a
        // component, or is not active and enabled, has no say.
        const auto* component = dynamic_cast<const Component*>(filter);
        if (component && component->IsActiveAndEnabled() && !filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
    return true;
}

bool Graphic::IsRaycastLocationValid(glm::vec2 /*screenPoint*/, const Camera* /*eventCamera*/) const { return true; }

bool Graphic::IsClipped() const {
    RefreshClipping();
    return std::any_of(masks_.begin(), masks_.end(), [](const MaskEntry& entry) { return entry.mask.Get() != nullptr; });
}

Rect Graphic::ClipRect() const {
    Rect clip;
    if (IntersectMasks(WorldToCanvas(), clip)) return clip;
    // The WorldToCanvas call above has already refreshed rootCanvas_.
    const Canvas* canvas = rootCanvas_.Get();
    return canvas ? canvas->GetRectTransform().GetRect() : Rect();
}

bool Graphic::IsCulled() const {
    const glm::mat4 toCanvas = WorldToCanvas();
    Rect clip;
    // IntersectMasks fills clip only when it returns true, so it has to stand before the overlap
    // test.
    return IntersectMasks(toCanvas, clip) && !BoundsIn(GetRectTransform(), toCanvas).Overlaps(clip);
}

void Graphic::RefreshClipping() const {
    const uint64_t version = CanvasRegistry::HierarchyVersion();
    // Only the set of masks and the root are cached. Rectangles and matrices are read at each use,
    // so a mask that merely moves or resizes needs no new collection.
    if (clippingVersion_ == version) return;
    masks_.clear();
    for (const GameObject* object = &GetGameObject(); object; object = ParentObject(*object)) {
        for (const auto& component : object->Components()) {
            if (auto* mask = dynamic_cast<RectMask2D*>(component.get()); mask && mask->IsActiveAndEnabled()) {
                masks_.push_back({mask, &mask->GetRectTransform()});
            }
        }
    }
    Canvas* canvas = GetCanvas();
    // Nested canvases resolve to their root, which gives the graphics under it one common space
    // and lets them share the inverse kept by InverseOf.
    rootCanvas_ = canvas ? &canvas->RootCanvas() : nullptr;
    clippingVersion_ = version;
}

glm::mat4 Graphic::WorldToCanvas() const {
    RefreshClipping();
    const Canvas* canvas = rootCanvas_.Get();
    return canvas ? InverseOf(canvas->GetRectTransform().LocalToWorldMatrix()) : glm::mat4(1.0f);
}

float Graphic::CanvasScaleFactor() const {
    RefreshClipping();
    const Canvas* canvas = rootCanvas_.Get();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

bool Graphic::IntersectMasks(const glm::mat4& toCanvas, Rect& clip) const {
    RefreshClipping();
    bool clipped = false;
    for (const MaskEntry& entry : masks_) {
        // entry.rect is a raw pointer that is good only while the mask lives, so the mask is
        // checked before it is followed.
        if (!entry.mask) continue;
        const Rect bounds = BoundsIn(*entry.rect, toCanvas);
        // The first live mask sets the clip and later ones narrow it: 0..10 and then 5..20 leave
        // 5..10.
        clip = clipped ? Intersection(clip, bounds) : bounds;
        clipped = true;
    }
    return clipped;
}

void Graphic::PopulateMesh(std::vector<UIVertex>& vertices) const {
    // Texture coordinates from 0 to 1 stretch the whole texture over the rectangle, whatever its
    // size.
    AddQuad(vertices, GetRectTransform().GetRect(), Rect(0.0f, 0.0f, 1.0f, 1.0f));
}

void Graphic::AddQuad(std::vector<UIVertex>& vertices, const Rect& rect, const Rect& uv, Color tint) {
    vertices.push_back({glm::vec3(rect.x, rect.y, 0.0f), tint, glm::vec2(uv.x, uv.y)});
    vertices.push_back({glm::vec3(rect.x, rect.y + rect.height, 0.0f), tint, glm::vec2(uv.x, uv.y + uv.height)});
    vertices.push_back({glm::vec3(rect.x + rect.width, rect.y + rect.height, 0.0f), tint, glm::vec2(uv.x + uv.width, uv.y + uv.height)});
    vertices.push_back({glm::vec3(rect.x + rect.width, rect.y, 0.0f), tint, glm::vec2(uv.x + uv.width, uv.y)});
}

void Graphic::SetLayoutDirty() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

void Graphic::OnEnable() {
    // Every graphic compares against this version, so raising it makes them all collect their
    // masks and root again at next use, and the registry its root lists.
    CanvasRegistry::MarkHierarchyChanged();
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    CanvasRegistry::MarkHierarchyChanged();
    SetLayoutDirty();
}

}  // namespace platform
