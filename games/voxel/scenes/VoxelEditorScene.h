#pragma once

#include <memory>
#include <optional>
#include <string>

#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "platform/tasks/Task.h"

namespace platform {
class Engine;
}

namespace games::voxel {

// The authors' coloring-model editor, which nothing in the game opens.
inline constexpr const char* kColoringEditorScene = "VoxelColoringEditor";

// Registers the editor's scene.
void RegisterVoxelEditorScene(platform::Engine& engine);

// An authoring entry into the open voxel game: once the selection screen is up and settled, makes the
// shipped drawing `drawingId` the world data and asks the game's scene flow for the editor scene, again
// while the flow refuses. Call Update once a frame.
class ColoringEditorOpener {
public:
    enum class State { Waiting, Opening, Open, Failed };

    explicit ColoringEditorOpener(std::string drawingId) : drawingId_(std::move(drawingId)) {}
    // A drawing that need not be in the world list (a new model, or one to make from scratch).
    explicit ColoringEditorOpener(std::shared_ptr<const VoxelColoringColorNumberData> drawing)
        : drawingId_(drawing ? drawing->DrawingID() : std::string()), drawing_(std::move(drawing)) {}

    // Failed (with Error saying why) when the world list has no such drawing.
    State Update();
    State Current() const { return state_; }
    const std::string& Error() const { return error_; }

private:
    // The world list's drawing of drawingId_ when none is given.
    std::shared_ptr<const VoxelColoringColorNumberData> FindDrawing() const;

    std::string drawingId_;
    std::shared_ptr<const VoxelColoringColorNumberData> drawing_;
    State state_ = State::Waiting;
    std::string error_;
    std::optional<platform::Task<bool>> loading_;
};

}  // namespace games::voxel
