#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "games/voxel/content/ColoringModel.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "host/MiniGames.h"

namespace tools {

// Makes a drawing's model with the coloring-model editor, as an author would: the editor opens on the
// drawing with a world holding only the source's floor; for every cell of the layered source, bottom
// layer first, the author looks straight down at the cell from above and taps the middle of the screen
// with the cell's colour chosen in the colour palette (and, under overhangs, a numbered block of the
// number palette as scaffolding); then the editor's batch edits drop the scaffolding and turn the
// colours into numbers, and the back button saves the world file.
class DrawingAuthor {
public:
    struct Source {
        std::string drawingId;
        games::voxel::ColoringModel model;
        // The same model without its layers: the world the author starts from.
        games::voxel::ColoringModel floor;
    };

    // Reads the drawing's layered model from the content sources' world list. Throws std::runtime_error
    // naming what is missing.
    static Source ReadSource(const std::filesystem::path& contentFolder, const std::string& drawingId);

    DrawingAuthor(const std::filesystem::path& streamingAssets, const std::filesystem::path& workFolder);
    ~DrawingAuthor();
    DrawingAuthor(const DrawingAuthor&) = delete;
    DrawingAuthor& operator=(const DrawingAuthor&) = delete;

    // The world file the editor saved for the drawing. Throws std::runtime_error when a step fails or
    // the made model differs from the source.
    std::string Make(const Source& source);

private:
    void Step(int frames = 1);
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    // The shipped drawing's data with the floor-only world embedded.
    static std::shared_ptr<games::voxel::VoxelColoringColorNumberData> StartingDrawing(const Source& source);
    void OpenEditor(const Source& source);
    void BuildCell(games::voxel::Vector3i cell, games::voxel::BlockType entry);
    void Check(const Source& source) const;

    std::filesystem::path workFolder_;
    MiniGamesLibrary* library_ = nullptr;
};

}  // namespace tools
