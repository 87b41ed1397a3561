#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace gamesframework {

// Fits the object's 2D box collider to its rectangle once, at the end of its first frame (after the
// UI layout has run): size = the rectangle's width and height, offset = its local position (x, y).
class UpdateColliderSize : public platform::Component {
public:
    void Start() override;

private:
    platform::Routine FitAtEndOfFrame();
};

}  // namespace gamesframework
