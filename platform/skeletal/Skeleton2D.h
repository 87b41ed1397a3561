#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/Sprite.h"
#include "platform/math/Color.h"
#include "platform/skeletal/SkeletonClip.h"
#include "platform/skeletal/SkeletonEvent.h"
#include "platform/skeletal/SkeletonTransform.h"

namespace platform {

struct SkeletonBone {
    std::string name;
    int parent = -1;  // an earlier bone; -1 for a root
    SkeletonTransform setup;
};

// Slots are drawn in their order, the first one farthest back.
struct SkeletonSlot {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty: none
    Color tint{1.0f};
};

// A picture a slot can show: the sprite (its pivot sits at the placement) and its placement relative
// to the slot's bone.
struct SkeletonAttachment {
    std::string name;
    std::shared_ptr<Sprite> sprite;
    SkeletonTransform placement;
};

// Attachments by slot and name. A slot's attachment is looked up in the current skin, then in the
// skin "default".
struct SkeletonSkin {
    static constexpr const char* kDefaultName = "default";

    std::string name;
    std::vector<std::vector<SkeletonAttachment>> slotAttachments;  // one list per slot

    const SkeletonAttachment* Find(int slot, std::string_view attachment) const;
};

// A skeleton and its animations, as read from content: bones (each after its parent), slots in draw
// order, skins, the declared events and the animations. Positions are in the pictures' pixels;
// pixelsPerUnit turns them into world units when drawn as sprites.
class Skeleton2D : public Asset {
public:
    struct Parts {
        float pixelsPerUnit = 100.0f;
        std::vector<SkeletonBone> bones;
        std::vector<SkeletonSlot> slots;
        std::vector<SkeletonSkin> skins;
        std::vector<SkeletonEvent> events;
        std::vector<SkeletonClip> clips;
    };

    Skeleton2D(std::string name, Parts parts) : Asset(std::move(name)), parts_(std::move(parts)) {}

    float PixelsPerUnit() const { return parts_.pixelsPerUnit; }
    const std::vector<SkeletonBone>& Bones() const { return parts_.bones; }
    const std::vector<SkeletonSlot>& Slots() const { return parts_.slots; }
    const std::vector<SkeletonSkin>& Skins() const { return parts_.skins; }
    const std::vector<SkeletonEvent>& Events() const { return parts_.events; }
    const std::vector<SkeletonClip>& Clips() const { return parts_.clips; }

    // Null when there is none of that name.
    const SkeletonSkin* FindSkin(std::string_view name) const;
    const SkeletonClip* FindClip(std::string_view name) const;

private:
    Parts parts_;
};

}  // namespace platform
