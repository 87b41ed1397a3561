#pragma once

#include <string>
#include <vector>

#include "platform/core/FrameStepped.h"
#include "platform/skeletal/SkeletonPlayer.h"
#include "platform/skeletal/SkeletonSlotViews.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace platform {

// Plays a skeleton on a UI object and draws it with the canvas: each slot is a child UI image,
// one skeleton pixel to one canvas unit, its origin at this object's pivot, so the skeleton shows
// wherever the object is placed (a screen position on an overlay canvas). `color` tints every
// slot; the object's own rectangle draws nothing and, by default, catches no pointer. The player
// advances in the animation step by the scaled frame time.
class SkeletonImage : public Graphic, public FrameStepped, public SkeletonPlayer {
public:
    SkeletonImage();
    ~SkeletonImage() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Advance(float deltaTime) override;
    void PopulateMesh(std::vector<UIVertex>& vertices) const override;

protected:
    std::string PlayerName() const override;
    void OnSkeletonBound() override;

private:
    // Puts each slot's image where the pose has it.
    void Present();

    SkeletonSlotViews<Image> slots_;
};

}  // namespace platform
