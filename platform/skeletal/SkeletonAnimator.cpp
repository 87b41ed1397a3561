/*
 * Draws a skeleton's pose through one sprite renderer per slot. Each animation step moves the
 * playback on, which binds the current skeleton and computes the pose, and then Present copies
 * that pose to the renderers. A change of skeleton arrives through OnSkeletonBound, which rebuilds
 * the slot children before Present walks them.
 */
#include "platform/skeletal/SkeletonAnimator.h"

#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/SteppedList.h"

namespace platform {
namespace {

const std::shared_ptr<Sprite> kNoSprite;

}  // namespace

SkeletonAnimator::~SkeletonAnimator() {
    // The step list must not keep an object that is gone, and the engine may have ended first,
    // hence TryCurrent.
    if (EngineServices* engine = EngineServices::TryCurrent()) engine->AnimationStep().Remove(*this);
}

// --- hooks

void SkeletonAnimator::Start() {
    BindSkeleton();
    Present();
}

void SkeletonAnimator::OnEnable() { EngineServices::Current().AnimationStep().Add(*this); }

void SkeletonAnimator::OnDisable() { EngineServices::Current().AnimationStep().Remove(*this); }

// The component may go while its object stays; without a running engine the whole tree is going.
void SkeletonAnimator::OnDestroy() {
    if (EngineServices::TryCurrent()) slots_.Release();
}

void SkeletonAnimator::Advance(float deltaTime) {
    AdvancePlayback(deltaTime);
    Present();
}

// --- drawing

std::string SkeletonAnimator::PlayerName() const { return "SkeletonAnimator on '" + GetGameObject().Name() + "'"; }

void SkeletonAnimator::OnSkeletonBound() {
    slots_.Rebuild(GetGameObject(), skeleton.get(),
                   [](GameObject& child) -> SpriteRenderer& { return child.AddComponent<SpriteRenderer>(); });
}

void SkeletonAnimator::Present() {
    const SkeletonPose* pose = Pose();
    if (!pose) return;
    // Pose offsets are in skeleton pixels: at 100 pixels per unit the factor is 0.01, so an offset
    // of 50 becomes 0.5 units.
    const float unitsPerPixel = 1.0f / pose->Skeleton().PixelsPerUnit();
    for (size_t slot = 0; slot < slots_.Count(); ++slot) {
        SpriteRenderer* renderer = slots_.At(slot);
        if (!renderer) continue;
        const int index = static_cast<int>(slot);
        const SkeletonAttachment* attachment = pose->SlotAttachment(index);
        // An empty slot keeps its renderer and gets the null sprite; both branches are lvalues of
        // one type, so no shared_ptr is copied.
        const std::shared_ptr<Sprite>& shown = attachment ? attachment->sprite : kNoSprite;
        if (renderer->sprite != shown) renderer->sprite = shown;
        renderer->color = color * pose->SlotTint(index);
        renderer->sortingLayerID = sortingLayerID;
        renderer->sortingOrder = sortingOrder;
        // Cameras pick what they draw by layer.
        if (GameObject& child = renderer->GetGameObject(); child.Layer() != GetGameObject().Layer())
            child.SetLayer(GetGameObject().Layer());
        pose->SlotPlacement(index).PlaceLocal(renderer->GetTransform(), unitsPerPixel);
    }
}

}  // namespace platform
