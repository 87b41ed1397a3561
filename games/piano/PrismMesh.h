#pragma once

#include <memory>

namespace platform {
class Mesh;
}

namespace games::piano {

// The closed triangular prism given to every carousel button as its shown mesh and as
// its mesh collider: a front and a back triangle and three side quads, in the button's local units.
std::shared_ptr<platform::Mesh> MakePrismMesh();

}  // namespace games::piano
