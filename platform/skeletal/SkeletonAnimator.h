#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/FrameStepped.h"
#include "platform/math/Color.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/skeletal/SkeletonPlayer.h"
#include "platform/skeletal/SkeletonSlotViews.h"

namespace platform {

// Plays a skeleton on its object and draws it as sprites: each slot is a child object with a
// sprite renderer of this sorting layer and order on the object's layer, placed in its xy plane (skeleton pixels
// over the skeleton's pixelsPerUnit). The slots sort with the scene's sprites as sprites of one
// layer, order and depth do, so they keep their draw order among themselves. The player advances in
// the animation step by the scaled frame time.
class SkeletonAnimator : public Component, public FrameStepped, public SkeletonPlayer {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;
    // Multiplies every slot's tint.
    Color color{1.0f};

    ~SkeletonAnimator() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Advance(float deltaTime) override;

protected:
    std::string PlayerName() const override;
    void OnSkeletonBound() override;

private:
    // Puts each slot's sprite renderer where the pose has it.
    void Present();

    SkeletonSlotViews<SpriteRenderer> slots_;
};

}  // namespace platform
