#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIVertex.h"

namespace platform {

class Camera;
class Canvas;
class Material;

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
    // target, the point is inside its rectangle, the canvas groups above let rays through, and
    // IsRaycastLocationValid agrees.
    bool Raycast(glm::vec2 screenPoint, const Camera* eventCamera = nullptr) const;
    // A finer test within the rectangle (an image's alpha threshold); true by default.
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const;

    // Appends the geometry to draw, in local units: by default one quad over the rectangle in the
    // effective colour (bottom-left, top-left, top-right, bottom-right). A graphic that only catches
    // rays appends nothing.
    virtual void PopulateMesh(std::vector<UIVertex>& vertices) const;

    // Asks for a layout rebuild of this graphic's rectangle (after a change of its preferred size).
    void SetLayoutDirty();

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Graphic(Color initialColor) : color(initialColor) {}
    // Appends a quad over `rect` with texture coordinates spanning `uv`.
    void AddQuad(std::vector<UIVertex>& vertices, const Rect& rect, const Rect& uv) const;
};

}  // namespace platform
