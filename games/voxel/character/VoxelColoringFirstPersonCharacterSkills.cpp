/*
 * Turns taps and holds into the painting of numbered blocks. ChangebBlockType picks the block
 * under the finger, compares its number with the palette's colour and either recolours it or shows
 * the needed colour on the marker. The pick is kept in _nearestNeighborBlock, so IsTheCorrectColor
 * and IsNumberBlock answer for the last block picked. The marker's colour has to be set apart from
 * HighlightCubeFace, which only places the marker and schedules its fade.
 */
#include "games/voxel/character/VoxelColoringFirstPersonCharacterSkills.h"

#include <memory>
#include <optional>

#include "games/voxel/character/CharacterTool.h"
#include "games/voxel/character/IBlockListener.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Material.h"

namespace games::voxel {
namespace {

// Relies on One to Sixteen being consecutive in the enum.
bool IsNumbered(BlockType type) { return type >= BlockType::One && type <= BlockType::Sixteen; }

// The colour of a numbered block's number (white when the drawing has no colour for it).
std::optional<platform::Color> ColourNeededBy(BlockType type) {
    // The cast gives null when the world's data is not a coloring drawing; the marker then keeps
    // its colour.
    const auto drawing = std::dynamic_pointer_cast<const VoxelColoringColorNumberData>(BaseWorldController::WorldData());
    if (!drawing) return std::nullopt;
    // Numbers count from 1: One asks for colour 1, Sixteen for colour 16.
    return drawing->FindColorByNumber(static_cast<int>(type) - static_cast<int>(BlockType::One) + 1);
}

}  // namespace

void VoxelColoringFirstPersonCharacterSkills::SubscribeGestures(VoxelInputEvents& events) {
    tapListener_ = events.OnTap.AddListener([this](glm::vec2 position) { ChangeBlockCallback(position); });
    longPressListener_ =
        events.OnLongPress.AddListener([this](LongPressState state, glm::vec2 position) { LongPressCallback(state, position); });
}

void VoxelColoringFirstPersonCharacterSkills::LongPressProgress(float progress) {
    // Dividing by 0.4 stretches the first part over the whole range: 0.2 arrives as 0.5 and 0.4 as
    // 1.
    CharacterSkills::LongPressProgress(progress / kPaintBlockedShare);
}

void VoxelColoringFirstPersonCharacterSkills::LongPressCallback(LongPressState state, glm::vec2 position) {
    // Updated before the base handles the state, so whatever it does there already sees the new
    // flag.
    if (state == LongPressState::Detected && _processLongPress && IsCurrentBlockValid(position)) _isLongPress = true;
    if (state == LongPressState::Failed || state == LongPressState::End) _isLongPress = false;
    CharacterSkills::LongPressCallback(state, position);
}

bool VoxelColoringFirstPersonCharacterSkills::ToolBlocksHold() const { return _tool && _tool->IsPlayingAnimation(true); }

void VoxelColoringFirstPersonCharacterSkills::ChangebBlockType(glm::vec2 position) {
    // Taps come here directly, without passing ToolBlocksHold, so the swing is tested here too.
    if (_tool && _tool->IsPlayingAnimation(true)) return;
    _nearestNeighborBlock = GetBlock(_hit, position, false);
    Block* block = _nearestNeighborBlock;
    if (block == nullptr || !IsNumbered(block->Type())) {
        if (_faceMakerMaterial) _faceMakerMaterial->SetColor(kMarkerColor, platform::Color(1.0f, 1.0f, 1.0f, 0.0f));
        HideFaceMarker();
        return;
    }
    // Also false without a palette, which is why the palette can be used unchecked further down.
    if (!IsTheCorrectColor()) {
        // A hold may try the same wrong block repeatedly, so it stays silent.
        if (!_isLongPress) PlaySound(kWrongColorSound);
        if (const std::optional<platform::Color> needed = ColourNeededBy(block->Type()); needed && _faceMakerMaterial) {
            _faceMakerMaterial->SetColor(kMarkerColor, *needed);
        }
        HighlightCubeFace(*block);
        return;
    }
    if (_tool) _tool->Play();
    PlaySound(kChangeBlockSound);
    const BlockType colour = _toolSelectionController->GetSelectedBlockType();
    block->SetType(colour);
    // Only the block's own faces change colour.
    if (Chunk* chunk = block->Chunk()) chunk->SetDirty();
    if (_faceMakerMaterial) _faceMakerMaterial->SetColor(kMarkerColor, platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
    HighlightCubeFace(*block);
    NotifyBlockChanged(colour);
}

void VoxelColoringFirstPersonCharacterSkills::HighlightCubeFace(const Block& referenceBlock) {
    // A fade still running for the previous block would dim the new marker before its second is
    // over.
    CancelInvoke(&CharacterSkills::FadeHighlight);
    if (platform::GameObject* marker = _faceMarker.Get()) {
        const glm::vec3 cell(static_cast<float>(referenceBlock.Wx()), static_cast<float>(referenceBlock.Wy()),
                             static_cast<float>(referenceBlock.Wz()));
        // A block's coordinates name its lowest corner: block (2, 0, 5) has its centre at (2.5,
        // 0.5, 5.5).
        marker->GetTransform().SetPosition(cell + glm::vec3(0.5f));
    }
    InvokeRepeating(&CharacterSkills::FadeHighlight, kHighlightSeconds, kFadeInterval);
}

void VoxelColoringFirstPersonCharacterSkills::NotifyBlockChanged(BlockType type) const {
    for (IBlockListener* listener : _blockListeners) listener->OnBlockChanged(type);
}

bool VoxelColoringFirstPersonCharacterSkills::IsTheCorrectColor() const {
    if (_nearestNeighborBlock == nullptr || !_toolSelectionController) return false;
    // The colours lie in the enum in the same order as the numbers, a fixed distance further on:
    // One needs ColorOne, and the type three after One needs the one three after ColorOne.
    const int needed =
        static_cast<int>(_nearestNeighborBlock->Type()) + (static_cast<int>(BlockType::ColorOne) - static_cast<int>(BlockType::One));
    return static_cast<int>(_toolSelectionController->GetSelectedBlockType()) == needed;
}

bool VoxelColoringFirstPersonCharacterSkills::IsNumberBlock() const {
    return _nearestNeighborBlock != nullptr && IsNumbered(_nearestNeighborBlock->Type());
}

void VoxelColoringFirstPersonCharacterSkills::PlaySound(const char* id) const {
    if (audioManager_) audioManager_->Play(id, false, 1.0f);
}

}  // namespace games::voxel
