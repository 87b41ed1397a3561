#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/rendering/Bounds.h"
#include "platform/rendering/Material.h"

namespace platform {

// Something a camera draws: its object's geometry through its materials. Enabled renderers on active
// objects are drawn by every camera whose culling mask has the object's layer. Transparent draws go
// by sorting layer (lower first), then sorting order (lower first; orders beyond -32768..32767 sort as
// those ends), then distance (farther first).
class Renderer : public Component {
public:
    // The geometry it draws, for the draw lists (each kind is drawn its own way).
    enum class Kind { Mesh, Sprite, Particles, Other };

    std::vector<std::shared_ptr<Material>> sharedMaterials;
    int sortingLayerID = 0;
    int sortingOrder = 0;

    // The first material; null when there is none.
    std::shared_ptr<Material> SharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
    // Makes it the only material.
    void SetSharedMaterial(std::shared_ptr<Material> material) { sharedMaterials.assign(1, std::move(material)); }

    // The geometry's box in the object's local space; false when there is nothing to draw.
    virtual bool LocalBounds(Bounds& bounds) const = 0;
    virtual Kind GeometryKind() const { return Kind::Other; }
    // That box in world space; an empty box at the object's position when there is nothing to draw.
    // Geometry kept in world space (particles) gives its own box.
    virtual Bounds GetBounds() const;

    // Whether any camera drew it in the last frame rendered (its bounds passed a camera's culling).
    bool IsVisible() const { return visible_; }
    // Set by the render step: false for every renderer as a frame starts, true where culling keeps it.
    void SetVisible(bool visible) { visible_ = visible; }

    void OnEnable() override;
    void OnDisable() override;

private:
    bool visible_ = false;
};

}  // namespace platform
