#pragma once

#include <glm/vec2.hpp>

#include "games/voxel/character/CharacterSkills.h"
#include "games/voxel/world/BlockType.h"

namespace gamesframework {
class AudioManager;
}

namespace games::voxel {

// The first-person coloring game's block tools: a tap, or a held press once per 40 % of the tool's
// animation, paints instead of building. A numbered block (One..Sixteen) takes the palette's colour
// when that colour is its number's (right: "change_block", the marker white on it, the listeners
// told); with another colour nothing changes (wrong: "wrong_color" except during a detected long
// press, the marker tinted with the colour the block needs); anything else hides the marker. A drag
// highlights nothing.
class VoxelColoringFirstPersonCharacterSkills : public CharacterSkills {
public:
    static constexpr const char* kChangeBlockSound = "change_block";
    static constexpr const char* kWrongColorSound = "wrong_color";
    // Share of the tool's animation after which the next block may be painted.
    static constexpr float kPaintBlockedShare = 0.4f;

    void Construct(logger::TbLogger& logger, gamesframework::AudioManager& audioManager) {
        CharacterSkills::Construct(logger);
        audioManager_ = &audioManager;
    }

    void LongPressProgress(float progress) override;
    // The base's, and a long press detected on a valid block mutes the wrong-colour sound until it
    // fails or ends.
    void LongPressCallback(LongPressState state, glm::vec2 position) override;
    // The marker on the block, its colour as the paint step set it; it fades from 1 s later.
    void HighlightCubeFace(const Block& referenceBlock) override;

    void ChangeBlockCallback(glm::vec2 position) { ChangebBlockType(position); }
    void ChangebBlockType(glm::vec2 position);
    void NotifyBlockChanged(BlockType type) const;
    // The palette's colour is the one of the last picked block's number.
    bool IsTheCorrectColor() const;
    bool IsNumberBlock() const;
    bool IsLongPress() const { return _isLongPress; }

protected:
    // A hold paints, once the tool is past the first 40 % of its swing.
    void HoldOnBlock(glm::vec2 position) override { ChangebBlockType(position); }
    bool ToolBlocksHold() const override;
    // Taps and long presses only.
    void SubscribeGestures(VoxelInputEvents& events) override;

private:
    void PlaySound(const char* id) const;

    bool _isLongPress = false;
    gamesframework::AudioManager* audioManager_ = nullptr;
};

}  // namespace games::voxel
