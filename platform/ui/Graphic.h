#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIVertex.h"

namespace platform {

class Camera;
class Canvas;
class Material;
class RectMask2D;
class RectTransform;
class Texture2D;

// Something a canvas draws and a pointer can hit. Subclasses that override OnEnable or OnDisable
// call the base version, which keeps the canvas's draw order up to date.
class Graphic : public UIBehaviour {
public:
    Color color;
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // none: the default UI material

    // The nearest canvas on this object or above it; null when there is none.
    Canvas* GetCanvas() const;
    // The colour with its alpha multiplied by the canvas groups above.
    Color EffectiveColor() const;

    // Whether a pointer at the screen point hits this graphic: it is active and enabled, a raycast
    // target, the point is inside its rectangle and inside every enabled RectMask2D on this object and
    // above it, the canvas groups above let rays through, and IsRaycastLocationValid and the enabled
    // ICanvasRaycastFilters on its object agree.
    bool Raycast(glm::vec2 screenPoint, const Camera* eventCamera = nullptr) const;
    // A finer test within the rectangle (an image's alpha threshold); true by default.
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const;

    // Appends the geometry to draw, in local units: by default one quad over the rectangle in the
    // effective colour (bottom-left, top-left, top-right, bottom-right). A graphic that only catches
    // rays appends nothing.
    virtual void PopulateMesh(std::vector<UIVertex>& vertices) const;
    // The texture the geometry's texture coordinates read; null: none (shaders read white).
    virtual const Texture2D* MainTexture() const { return nullptr; }
    // Brings what the graphic draws up to date (a text shapes and places its glyphs). A renderer calls
    // it for every graphic it draws before it draws any, so a texture changed here is never changed
    // under draws already queued.
    virtual void UpdateGeometry() {}

    // Screen pixels per canvas unit of the root canvas above (1 under no canvas).
    float CanvasScaleFactor() const;

    // Clipping by the enabled RectMask2Ds on this object and above it, for a renderer. Canvas units
    // are the local units of the root canvas's rectangle (world units under no canvas).
    bool IsClipped() const;
    // The intersection of those masks' rectangles (of their bounds, when turned) in canvas units; the
    // root canvas's whole rectangle when no mask applies (empty under no canvas).
    Rect ClipRect() const;
    // Clipped, and no part of this graphic's rectangle lies within the clip rectangle.
    bool IsCulled() const;

    // Asks for a layout rebuild of this graphic's rectangle (after a change of its preferred size).
    void SetLayoutDirty();

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Graphic(Color initialColor) : color(initialColor) {}
    // Appends a quad over `rect` with texture coordinates spanning `uv`, in the effective colour.
    void AddQuad(std::vector<UIVertex>& vertices, const Rect& rect, const Rect& uv) const { AddQuad(vertices, rect, uv, EffectiveColor()); }
    // The same in `tint`, for a graphic of many quads, which finds its colour once.
    static void AddQuad(std::vector<UIVertex>& vertices, const Rect& rect, const Rect& uv, Color tint);

private:
    // Collects the masks above and the root canvas again once the UI hierarchy has changed.
    void RefreshClipping() const;
    glm::mat4 WorldToCanvas() const;
    // The masks' intersection in the space `toCanvas` maps to; false when no mask applies.
    bool IntersectMasks(const glm::mat4& toCanvas, Rect& clip) const;

    struct MaskEntry {
        Ref<RectMask2D> mask;
        const RectTransform* rect;  // the mask's, kept while the mask lives
    };
    mutable std::vector<MaskEntry> masks_;  // nearest first
    mutable Ref<Canvas> rootCanvas_;
    mutable uint64_t clippingVersion_ = 0;  // 0: never collected
};

}  // namespace platform
