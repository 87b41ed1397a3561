#pragma once

#include <cstdint>
#include <memory>

#include "games/voxel/world/BlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace platform {
class Button;
class Image;
class Sprite;
}  // namespace platform

namespace games::voxel {

// One palette entry: a button showing a block's picture, with a highlight image while it is the
// selected entry. A press on the button selects it.
class ToolView : public platform::Component {
public:
    platform::Ref<platform::Button> _button;
    platform::Ref<platform::Image> _selectedImage;
    // Fired by Select with the view.
    platform::Event<ToolView&> OnToolSelected;

    // Takes the image on its own object as the block image and hooks Select to the button's click.
    void Awake() override;
    void OnDestroy() override;

    voxel::BlockType BlockType() const { return _blockType; }
    void SetBlockType(voxel::BlockType type) { _blockType = type; }
    platform::Image* BlockImage() const { return blockImage_.Get(); }
    void SetBlockImage(std::shared_ptr<const platform::Sprite> sprite);
    void SetBlockImageColor(platform::Color color);

    // Highlight on, scale 1, OnToolSelected fired.
    void Select();
    // Highlight off, scale 1.
    void Deselect();
    // Highlight on without firing the callback.
    void SelectTool();

    voxel::BlockType _blockType = voxel::BlockType::Dirt;

private:
    void SetHighlight(bool on);

    platform::Ref<platform::Image> blockImage_;
    uint64_t clickListener_ = 0;
};

}  // namespace games::voxel
