#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "games/voxel/world/BlockType.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"

namespace platform {
class Button;
class RectTransform;
class ScrollRect;
class Sprite;
}  // namespace platform

namespace games::voxel {

class LoadingScreenController;
class LongPressFeedBackController;
class ToolSelectionController;
class VoxelColoringToolSelectionController;

// The palette entry's prefab name, for the game's prefab registration.
inline constexpr const char* kToolViewPrefab = "VoxelToolView";

// Prefab recipe of one palette entry: a cell (sized by the palette's grid) holding a "Selected"
// highlight a little larger than the cell, off until the entry is selected, and in front of it a
// "Block" object with the block's image, its button and the ToolView. Register it as
//   engine.Prefabs().Register(kToolViewPrefab, [](GameObject& root) { BuildToolView(root, highlight); });
void BuildToolView(platform::GameObject& root, std::shared_ptr<platform::Sprite> highlight);

struct ColoringToolViewPictures {
    std::shared_ptr<platform::Sprite> highlight;
    std::shared_ptr<platform::Sprite> checkMark;
    float cellSize = 96.0f;  // the palette's cell size, for the number's font size and the check mark
};

// The colour palettes' entry prefab name.
inline constexpr const char* kColoringToolViewPrefab = "VoxelColoringToolView";

// Prefab recipe of one colour palette entry: as BuildToolView, with a VoxelColoringToolView on
// "Block", which also holds the "Number" text (with an outline) over the swatch and the "Check" mark
// in its lower right corner at scale 0.
void BuildColoringToolView(platform::GameObject& root, const ColoringToolViewPictures& pictures);

struct ToolSelectionPictures {
    std::shared_ptr<platform::Sprite> background;  // behind the strip; none: a plain translucent panel
    std::shared_ptr<platform::Sprite> arrow;       // points right; the palette mirrors it while expanded
};

// Scene values of a palette. Sizes are canvas units.
struct ToolSelectionSettings {
    voxel::BlockType initialBlockType = voxel::BlockType::Grass;
    voxel::BlockType selectedBlockAfterInit = voxel::BlockType::Grass;
    std::string entryPrefab = kToolViewPrefab;
    float cellSize = 96.0f;
    float spacing = 12.0f;
    float margin = 56.0f;   // the arrow's width, and the list's inset at both ends of the strip
    float padding = 10.0f;  // above and below the cells, and below the strip
    float numBlocksCollapsed = 2.0f;
    float numBlocksExpanded = 9.0f;
    float listExpandSpeed = 3.0f;
    float blockFirstAnimationSpeed = 0.8f;
    float iPadScale = 0.8f;
    platform::AnimationCurve easingOut = platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});  // eases out
    platform::AnimationCurve easingIn = platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 0.0f}});   // eases in
};

// The parts of a palette's strip, for the palette controller that goes on its panel.
struct PaletteStrip {
    platform::GameObject* panel;
    platform::Button* arrow;
    platform::ScrollRect* list;
    platform::RectTransform* content;
    platform::RectTransform* canvas;
};

// The strip "ToolSelection" along the bottom edge of `canvas` (stretched from its left offset to the
// right edge) with the "ToggleArrow" at its left and the scroll view "BlockList" whose "Content" lays
// the entries out in one row.
PaletteStrip BuildPaletteStrip(platform::GameObject& canvas, const ToolSelectionPictures& pictures, const ToolSelectionSettings& settings);
// Hands the strip's parts and the settings to a palette controller.
void ConfigurePalette(ToolSelectionController& controller, const PaletteStrip& strip, const ToolSelectionSettings& settings);

// A palette of any kind (a ToolSelectionController) on a new strip.
template <class Controller>
Controller& BuildPalette(platform::GameObject& canvas, const ToolSelectionPictures& pictures, const ToolSelectionSettings& settings) {
    const PaletteStrip strip = BuildPaletteStrip(canvas, pictures, settings);
    auto& controller = strip.panel->AddComponent<Controller>();
    ConfigurePalette(controller, strip, settings);
    return controller;
}

// The block palette on a new strip of `canvas` (an object with a Canvas). The entries come from the
// chosen world's block selection when the scene wakes.
ToolSelectionController& BuildToolSelection(platform::GameObject& canvas, const ToolSelectionPictures& pictures,
                                            const ToolSelectionSettings& settings = {});

struct ColoringToolSelectionPictures {
    ToolSelectionPictures palette;
    std::shared_ptr<platform::Sprite> swatch;  // tinted with each colour
};

// The settings of the colour palettes: their entry prefab, ColorOne as the first selection.
ToolSelectionSettings ColoringToolSelectionSettings();

// The colour palette: the block palette's strip with a VoxelColoringToolSelectionController, empty
// until the game calls Init with the drawing.
VoxelColoringToolSelectionController& BuildColoringToolSelection(platform::GameObject& canvas,
                                                                 const ColoringToolSelectionPictures& pictures,
                                                                 const ToolSelectionSettings& settings = ColoringToolSelectionSettings());

struct LoadingScreenPictures {
    std::shared_ptr<platform::Sprite> background;  // none: a plain sky colour
    std::shared_ptr<platform::Sprite> bar;         // the bar and, darkened, its track
};

// The loading cover "LoadingScreen" over the whole of `canvas`, catching every touch, with a
// progress bar of `barSize` at its centre that starts empty. Build it after the other widgets so it
// draws over them.
LoadingScreenController& BuildLoadingScreen(platform::GameObject& canvas, const LoadingScreenPictures& pictures,
                                            glm::vec2 barSize = {640.0f, 36.0f});

struct LongPressPictures {
    std::shared_ptr<platform::Sprite> outerCircle;
    std::shared_ptr<platform::Sprite> innerCircle;
};

// The long-press ring "LongPressFeedBack" on `canvas`, `diameter` across, off until shown; it is
// placed in the canvas's rectangle and lets touches through.
LongPressFeedBackController& BuildLongPressRing(platform::GameObject& canvas, const LongPressPictures& pictures, float diameter = 140.0f);

}  // namespace games::voxel
