#pragma once

#include <memory>

#include "platform/assets/Mesh.h"
#include "platform/core/Component.h"

namespace platform {

// Holds the mesh that the MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace platform
