#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace platform {
class Material;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace platform

namespace games::voxel {

// The sky: a sphere around the camera, drawn from inside with the world data's sky dome material (put
// on a frame after start), that follows the camera after every frame's updates, raised by _offsetY.
class Skydome : public platform::Component {
public:
    // Scene data.
    platform::Ref<platform::Transform> _camera;
    platform::Ref<platform::MeshRenderer> _meshRenderer;
    float _offsetY = 0.0f;

    void Start() override;
    void LateUpdate() override;

    // A sphere of `radius` whose triangles face its centre; texture v runs from 0 at the bottom to 1
    // at the top, u once round.
    static std::shared_ptr<platform::Mesh> MakeSphere(float radius, int rings, int segments);
    // An unlit sky for MakeSphere's texture coordinates: the fog colour below the horizon, so the fog
    // meets it there, brightening to a pale glow at the horizon and deepening to blue overhead.
    static std::shared_ptr<platform::Material> MakeMaterial(platform::Color fogColor);

private:
    platform::Routine SetMaterial();
};

}  // namespace games::voxel
