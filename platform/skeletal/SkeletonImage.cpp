/*
 * Draws a skeleton's pose on a canvas through one child image per slot. Enabling puts the object
 * in the animation step, where Advance moves the playback on and Present then copies the pose to
 * the images. OnSkeletonBound rebuilds those children when the skeleton changes, before Present
 * next walks them.
 */
#include "platform/skeletal/SkeletonImage.h"

#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/SteppedList.h"
#include "platform/ui/RectTransform.h"

namespace platform {

SkeletonImage::SkeletonImage() : Graphic(Color{1.0f}) { raycastTarget = false; }

SkeletonImage::~SkeletonImage() {
    if (EngineServices* engine = EngineServices::TryCurrent()) engine->AnimationStep().Remove(*this);
}

// --- hooks

void SkeletonImage::Start() {
    BindSkeleton();
    Present();
}

void SkeletonImage::OnEnable() {
    // The base class is enabled first and disabled last, so the object is stepped only between the
    // two.
    Graphic::OnEnable();
    EngineServices::Current().AnimationStep().Add(*this);
}

void SkeletonImage::OnDisable() {
    EngineServices::Current().AnimationStep().Remove(*this);
    Graphic::OnDisable();
}

// The component may go while its object stays; without a running engine the whole tree is going.
void SkeletonImage::OnDestroy() {
    if (EngineServices::TryCurrent()) slots_.Release();
}

void SkeletonImage::Advance(float deltaTime) {
    AdvancePlayback(deltaTime);
    Present();
}

// --- drawing

void SkeletonImage::PopulateMesh(std::vector<UIVertex>& /*vertices*/) const {}

std::string SkeletonImage::PlayerName() const { return "SkeletonImage on '" + GetGameObject().Name() + "'"; }

void SkeletonImage::OnSkeletonBound() {
    slots_.Rebuild(GetGameObject(), skeleton.get(), [](GameObject& child) -> Image& {
        Image& image = child.AddComponent<Image>();
        // The slot images leave pointers alone as well; otherwise they would catch them although
        // this object does not.
        image.raycastTarget = false;
        return image;
    });
}

void SkeletonImage::Present() {
    const SkeletonPose* pose = Pose();
    if (!pose) return;
    for (size_t slot = 0; slot < slots_.Count(); ++slot) {
        Image* image = slots_.At(slot);
        if (!image) continue;
        const int index = static_cast<int>(slot);
        const SkeletonAttachment* attachment = pose->SlotAttachment(index);
        // An image without a sprite would draw a white rectangle.
        if (image->Enabled() != (attachment != nullptr)) image->SetEnabled(attachment != nullptr);
        // A hidden image keeps its old sprite, size and place; they are brought up to date once
        // the slot has an attachment again.
        if (!attachment) continue;
        if (image->sprite != attachment->sprite) {
            image->sprite = attachment->sprite;
            // Pivot and size depend on the sprite alone, so they are set only when it changes. A
            // sprite whose rectangle is 64 by 32 gets a size delta of 64 by 32.
            RectTransform& rect = image->GetRectTransform();
            rect.SetPivot(attachment->sprite->Pivot());
            rect.SetSizeDelta(attachment->sprite->TextureRect().Size());
        }
        image->color = color * pose->SlotTint(index);
        pose->SlotPlacement(index).PlaceLocal(image->GetRectTransform(), 1.0f);
    }
}

}  // namespace platform
