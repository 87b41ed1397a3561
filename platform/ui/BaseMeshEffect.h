#pragma once

#include <vector>

#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIVertex.h"

namespace platform {

// A change to the geometry of the graphic on the same object, applied by a renderer after the
// graphic's PopulateMesh, in component order, while the effect is enabled.
class BaseMeshEffect : public UIBehaviour {
public:
    // `vertices` are the graphic's quads (four corners each, in local units).
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) const = 0;
};

}  // namespace platform
