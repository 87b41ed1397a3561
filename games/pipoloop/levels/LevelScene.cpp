/*
 * Registers a scene recipe for every pack and level, and builds the scene when its recipe runs.
 * BuildLevel makes the camera, the character and the game logic with its installer, then reads the
 * level file, lays out the board if the file parsed, and adds the level number. The camera is made
 * first because the logic and the loader both point to it. Board positions are in world units,
 * while the number sits on a canvas of its own.
 */
#include "games/pipoloop/levels/LevelScene.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "games/pipoloop/PipoloopContent.h"
#include "games/pipoloop/board/Board.h"
#include "games/pipoloop/board/LevelLoader.h"
#include "games/pipoloop/board/PipoloopGameLogic.h"
#include "games/pipoloop/board/PipoloopGameLogicInstaller.h"
#include "games/pipoloop/flow/LevelCompleteDialog.h"
#include "games/pipoloop/flow/PipoloopManager.h"
#include "games/pipoloop/flow/PipoloopPacks.h"
#include "games/pipoloop/levels/BoardBuilder.h"
#include "games/pipoloop/levels/LevelFile.h"
#include "games/pipoloop/levels/TilePainter.h"
#include "games/pipoloop/screens/PipoloopCamera.h"
#include "games/pipoloop/screens/PipoloopUi.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace games::pipoloop {
namespace {

// The board fits a region of the screen right of the character, with tiles of at most kMaxTileSide.
constexpr float kBoardWidth = 11.0f;
constexpr float kBoardHeight = 8.4f;
// At full width the board spans x from 1.6 - 5.5 = -3.9 to 1.6 + 5.5 = 7.1, which keeps it to the
// right of the character's position at -6.4.
constexpr float kBoardCentreX = 1.6f;
constexpr float kMaxTileSide = 2.2f;
constexpr float kCharacterSide = 3.6f;
const glm::vec3 kCharacterPosition{-6.4f, -2.4f, 0.0f};
const platform::Color kBoardPanel{1.0f, 1.0f, 1.0f, 0.45f};
const platform::Color kNumberColor{1.0f, 1.0f, 1.0f, 1.0f};

void BuildBoard(platform::SceneBuilder& builder, const LevelLayout& level) {
    const auto columns = static_cast<float>(level.columns);
    const auto rows = static_cast<float>(level.rows);
    // The tightest limit wins, so tiles stay square. A 4 x 3 grid allows 2.75 by width and 2.8 by
    // height and is capped at 2.2; an 8 x 6 grid allows 1.375 and 1.4 and gets 1.375. The
    // divisions rely on LevelFile having refused sides below 1.
    const float side = std::min({kBoardWidth / columns, kBoardHeight / rows, kMaxTileSide});

    platform::GameObject& panel = builder.CreateObject("BoardPanel");
    panel.GetTransform().SetPosition({kBoardCentreX, 0.0f, 1.0f});
    // The panel sprite is one world unit wide, so the scale is also its size. The added 0.4 leaves
    // a border of 0.2 on each side: 4 x 3 tiles of 2.2 give 9.2 by 7.0.
    panel.GetTransform().SetLocalScale({side * columns + 0.4f, side * rows + 0.4f, 1.0f});
    auto& panelRenderer = panel.AddComponent<platform::SpriteRenderer>();
    panelRenderer.sprite = TilePainter::PaintPanel();
    panelRenderer.color = kBoardPanel;

    platform::GameObject& tiles = builder.CreateObject(Board::kObjectName);
    // Must use the same centre as the panel, since BuildTiles spreads the tiles evenly around this
    // object.
    tiles.GetTransform().SetPosition({kBoardCentreX, 0.0f, 0.0f});
    BuildTiles(tiles, level, side);
}

void BuildLevelNumber(platform::SceneBuilder& builder) {
    platform::GameObject& canvas = builder.CreateObject("PipoloopLevelCanvas");
    canvas.AddRectTransform();
    gamesframework::MakeShellCanvas(canvas, 0);
    Picture(Region(canvas, "LevelBadge", {0.88f, 0.8f}, {0.98f, 0.97f}), PipoloopContent::Picture("Pipoloop/LevelOpen"));
    // Uses the same corners as the badge so that the number lies on it. No text is given here,
    // only the name PipoloopGameLogic holds for this object.
    Label(Region(canvas, PipoloopGameLogic::kLevelTextName, {0.88f, 0.8f}, {0.98f, 0.97f}), 100, kNumberColor);
}

void BuildLevel(platform::SceneBuilder& builder, int pack, const std::string& scene) {
    const PipoloopPacks::Pack& info = PipoloopPacks::kPacks[pack];
    platform::Camera& camera = MakePipoloopCamera(builder, info.sky);

    platform::GameObject& character = builder.CreateObject("Character");
    character.GetTransform().SetPosition(kCharacterPosition);
    character.AddComponent<platform::SpriteRenderer>().sprite = PipoloopContent::WorldPicture(info.character, kCharacterSide);

    platform::GameObject& rules = builder.CreateObject("PipoloopGameLogic");
    auto& logic = rules.AddComponent<PipoloopGameLogic>();
    logic.gameplayCamera = &camera;
    auto& loader = rules.AddComponent<LevelLoader>();
    loader.mainCamera = &camera;
    loader.cameraColor = info.sky;
    auto& installer = rules.AddComponent<PipoloopGameLogicInstaller>();
    // The installer gets its logic before it is handed to the builder.
    installer.pipoloopGameLogic = &logic;
    builder.AddInstaller(installer);

    const std::shared_ptr<platform::TextAsset> file = PipoloopContent::Text(PipoloopPacks::LevelFile(scene));
    // A missing text asset and a refused file end alike, with no layout. The scene then still has
    // its camera, character, logic and number, but no board object.
    const std::optional<LevelLayout> level = file ? LevelFile::Parse(file->Text(), scene) : std::nullopt;
    if (level) BuildBoard(builder, *level);
    BuildLevelNumber(builder);
}

}  // namespace

void RegisterLevelScenes(platform::Engine& engine) {
    for (int pack = 0; pack < static_cast<int>(PipoloopPacks::kPacks.size()); ++pack) {
        for (int level = 0; level < PipoloopPacks::kLevelsPerPack; ++level) {
            const std::string scene = PipoloopPacks::LevelScene(pack, level);
            // The captures are copies because the recipe can run after these loops have ended.
            // Pack 1 with level 2, for example, registers "PipoloopNilu3", and the same string
            // later picks the level file.
            engine.Scenes().Register(scene, [pack, scene](platform::SceneBuilder& builder) { BuildLevel(builder, pack, scene); });
        }
    }
}

}  // namespace games::pipoloop
