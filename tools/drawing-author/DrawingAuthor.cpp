/*
 * Makes a drawing's world file by playing the real editor inside the library. Make opens the
 * editor on a copy of the shipped drawing that holds only the floor, builds the model from the
 * bottom up by tapping, strips the scaffolding, compares the world with the source and goes back,
 * then reads the file the editor saved. The library moves on only when Step is called, so each
 * wait is a loop over frames with a limit. Whatever goes wrong throws, and the destructor clears
 * the work folder.
 */
#include "tools/drawing-author/DrawingAuthor.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>

#include "games/voxel/character/CharacterTool.h"
#include "games/voxel/character/FirstPersonController.h"
#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/content/VoxelWorldList.h"
#include "games/voxel/editor/VoxelColoringEditorPlayerSkills.h"
#include "games/voxel/editor/VoxelColoringEditorToolSelectionWrapper.h"
#include "games/voxel/editor/VoxelColoringEditorWorldController.h"
#include "games/voxel/scenes/VoxelEditorScene.h"
#include "games/voxel/ui/ToolView.h"
#include "games/voxel/world/BlockTypeNames.h"
#include "games/voxel/world/World.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/Json.h"

namespace tools {
namespace {

using games::voxel::BlockType;
using games::voxel::Vector3i;
using games::voxel::VoxelColoringColorNumberData;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;
// 3600 frames, one minute of game time at kDt.
constexpr int kMaxWait = 60 * 60;
// The author's eye above the floor of the cell it builds: farther than the editor's nearest build.
constexpr float kEyeAboveCell = 3.0f;
const glm::vec3 kLookingDown{90.0f, 0.0f, 0.0f};
constexpr int kSettleFrames = 120;
// The numbered block the scaffolding is made of.
constexpr BlockType kScaffolding = BlockType::One;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// Looks the editor up afresh on each call and gives null while the object or its component is not
// there, which the wait in OpenEditor relies on.
games::voxel::VoxelColoringEditorWorldController* Editor() {
    platform::GameObject* object = platform::GameObject::Find("VoxelWorld");
    return object ? object->GetComponent<games::voxel::VoxelColoringEditorWorldController>() : nullptr;
}

// Height counts as empty here just as Air does, so Make fills such cells with scaffolding.
bool IsOpen(BlockType type) { return type == BlockType::Air || type == BlockType::Height; }

// Rests on the enum's layout, where a colour's value is its number's plus 16. Pass only numbered
// types.
BlockType ColorOf(BlockType numbered) { return static_cast<BlockType>(static_cast<int>(numbered) + 16); }

}  // namespace

DrawingAuthor::Source DrawingAuthor::ReadSource(const std::filesystem::path& contentFolder, const std::string& drawingId) {
    const std::filesystem::path listFile = contentFolder / "Voxel" / "Worlds.json";
    const std::optional<std::string> text = platform::ReadWholeFile(listFile);
    if (!text) Fail("cannot read " + listFile.string());
    const platform::Json list = platform::ParseJson(*text);
    for (const platform::Json& world : platform::Require<platform::Json>(list, "worlds")) {
        if (platform::ValueOr<std::string>(world, "drawingId", "") != drawingId) continue;
        platform::Json model = platform::Require<platform::Json>(world, "model");
        platform::Json floor = model;
        // The floor is the same model without its layers, so both parse from the same remaining
        // settings.
        floor["layers"] = platform::Json::array();
        return {drawingId, games::voxel::ColoringModel::Parse(model), games::voxel::ColoringModel::Parse(floor)};
    }
    Fail("the world list " + listFile.string() + " has no drawing '" + drawingId + "'");
}

DrawingAuthor::DrawingAuthor(const std::filesystem::path& streamingAssets, const std::filesystem::path& workFolder)
    : workFolder_(workFolder) {
    // Everything in the work folder is deleted, here and again in the destructor, so it must be a
    // folder kept for this use.
    std::filesystem::remove_all(workFolder_);
    library_ = minigames_create(workFolder_.c_str(), streamingAssets.c_str());
    if (!library_) Fail("the library could not be made");
    minigames_set_screen_size(library_, kScreenWidth, kScreenHeight);
    minigames_set_random_seed(library_, 1);
}

DrawingAuthor::~DrawingAuthor() {
    // The library goes first, so its folder is not removed while it is still running.
    minigames_destroy(library_);
    std::filesystem::remove_all(workFolder_);
}

void DrawingAuthor::Step(int frames) {
    for (int i = 0; i < frames; ++i) minigames_step(library_, kDt);
}

// The condition is asked before each frame and once more at the end, so it is called twice when it
// holds and must stand being repeated. A condition that holds from the start costs no frame.
bool DrawingAuthor::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames && !done(); ++frame) Step();
    return done();
}

std::shared_ptr<VoxelColoringColorNumberData> DrawingAuthor::StartingDrawing(const Source& source) {
    const std::shared_ptr<const games::voxel::VoxelWorldList> worlds = games::voxel::VoxelContent::Worlds();
    const VoxelColoringColorNumberData* shipped = nullptr;
    // A missing list is treated as an empty one and ends in the same failure as a missing drawing.
    // If an id occurs twice, the last entry counts.
    for (const games::voxel::VoxelWorldList::Entry& entry : worlds ? worlds->worlds : std::vector<games::voxel::VoxelWorldList::Entry>{}) {
        const auto* drawing = dynamic_cast<const VoxelColoringColorNumberData*>(entry.worldData.get());
        if (drawing && drawing->DrawingID() == source.drawingId) shipped = drawing;
    }
    if (!shipped) Fail("the packed content has no drawing '" + source.drawingId + "'");
    auto start = std::make_shared<VoxelColoringColorNumberData>(shipped->Name());
    static_cast<games::voxel::WorldData&>(*start)._worldId = shipped->_worldId;
    start->_spawnPosition = shipped->_spawnPosition;
    start->_spawnOrientation = shipped->_spawnOrientation;
    start->_fogColor = shipped->_fogColor;
    start->_opaqueMaterialAsset = shipped->_opaqueMaterialAsset;
    start->_transparentMaterialAsset = shipped->_transparentMaterialAsset;
    start->_particlesMaterialAsset = shipped->_particlesMaterialAsset;
    start->_skydomeMaterialAsset = shipped->_skydomeMaterialAsset;
    start->_characterToolAsset = shipped->_characterToolAsset;
    start->_blockSelectionAsset = shipped->_blockSelectionAsset;
    start->_blockBaseListAsset = shipped->_blockBaseListAsset;
    start->_drawingID = shipped->_drawingID;
    start->_isVoxelPainter = shipped->_isVoxelPainter;
    start->_numberMaterialAsset = shipped->_numberMaterialAsset;
    start->_worldSize = shipped->_worldSize;
    start->_colorNumberConfiguration = shipped->_colorNumberConfiguration;
    // The blocks come from the source's floor and not from the shipped drawing, but at the shipped
    // size, so the editor starts with none of the model built.
    start->_serializedWorldAsset =
        std::make_shared<platform::TextAsset>(source.drawingId + "Floor", source.floor.WorldFile(shipped->_worldSize));
    return start;
}

void DrawingAuthor::OpenEditor(const Source& source) {
    const std::string metadata = R"({"game_id": "voxel", "app_language": "en"})";
    minigames_send_message(library_, "GameInitializer", "SetGameMetadata", metadata.c_str());
    games::voxel::ColoringEditorOpener opener(StartingDrawing(source));
    using State = games::voxel::ColoringEditorOpener::State;
    // The wait itself drives the opener, with one Update per check. A failed opener ends it early,
    // which is why the state is asked again afterwards.
    if (!StepUntil([&] { return opener.Update() == State::Open || opener.Current() == State::Failed; }, kMaxWait) ||
        opener.Current() == State::Failed) {
        Fail("the editor did not open: " + opener.Error());
    }
    // A loaded world is not enough: the loading screen must be gone too before the first tap.
    const bool editing = StepUntil(
        [] {
            const auto* editor = Editor();
            const platform::GameObject* cover = platform::GameObject::Find("LoadingScreen");
            return editor && editor->WorldLoaded() && cover == nullptr;
        },
        kMaxWait);
    if (!editing) Fail("the editor's world did not load");
    // Flying, the author stays where it is put; the lift of the switch dies down first.
    Editor()->FlyEnable();
    // A pitch of 90 degrees looks straight down, so the centre of the screen stays over the column
    // below the eye.
    Editor()->_player->GetGameObject().GetComponent<games::voxel::FirstPersonController>()->ForceOrientation(kLookingDown);
    Step(kSettleFrames);
}

// Picks the palette entry, puts the eye over the cell, taps the centre of the screen and checks
// what was built. The column must already be filled up to the cell below, as the block goes onto
// what the tap hits; Make's order sees to that.
void DrawingAuthor::BuildCell(Vector3i cell, BlockType entry) {
    auto* editor = Editor();
    auto* skills = editor->character.Get();
    auto* palettes = editor->toolSelectionController.Get();

    // Scaffolding and model blocks are picked from different palettes, so both are searched. The
    // check after the loop catches a type that neither offers.
    for (const platform::Component* palette : {static_cast<platform::Component*>(palettes->_numberToolSelection.Get()),
                                               static_cast<platform::Component*>(palettes->_colorToolSelection.Get())}) {
        for (games::voxel::ToolView* view : palette->GetGameObject().GetComponentsInChildren<games::voxel::ToolView>()) {
            if (view->BlockType() == entry) view->Select();
        }
    }
    if (palettes->GetSelectedBlockType() != entry) Fail("no palette entry builds " + gamesframework::EnumName(entry));

    // The view is turned once (OpenEditor); the eye sits where the turned body carries it.
    platform::Transform& player = *editor->_player;
    // The camera's offset from the player is measured, then taken off the wanted eye position. For
    // cell (4, 2, 7) the eye goes to (4.5, 5, 7.5); with the camera 1.5 above the player, the
    // player is put at height 3.5.
    const glm::vec3 eye = skills->MainCamera()->GetTransform().Position() - player.Position();
    player.SetPosition(glm::vec3(cell.x + 0.5f, cell.y + kEyeAboveCell, cell.z + 0.5f) - eye);
    skills->CreateBlock(glm::vec2(kScreenWidth * 0.5f, kScreenHeight * 0.5f));
    // The new block's collider comes at the frame's end; the tool's swing must pass before the next tap.
    Step();
    StepUntil([&] { return !skills->_tool || !skills->_tool->IsPlayingAnimation(true); }, kMaxWait);
    // Reading the cell back stops the run at the first tap that went astray, before later blocks
    // are stacked on it.
    const BlockType built = editor->GetWorld()->TypeAt(cell.x, cell.y, cell.z);
    if (built != entry) {
        Fail("the tap over (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ", " + std::to_string(cell.z) + ") built " +
             gamesframework::EnumName(built) + ", not " + gamesframework::EnumName(entry));
    }
}

// Compares the visible world with the source cell by cell. A cell of the model must hold exactly
// its numbered type; elsewhere other blocks, such as the floor's, may stand, but nothing from One
// to ColorSixteen, so leftover scaffolding is caught.
void DrawingAuthor::Check(const Source& source) const {
    const games::voxel::World& world = *Editor()->GetWorld();
    std::map<std::tuple<int, int, int>, BlockType> expected;
    for (const auto& [at, type] : source.model.Cells()) expected[{at.x, at.y, at.z}] = type;
    for (int z = 0; z < world.WorldVisibleSizeZ(); ++z) {
        for (int y = 0; y < world.WorldVisibleSizeY(); ++y) {
            for (int x = 0; x < world.WorldVisibleSizeX(); ++x) {
                const BlockType type = world.TypeAt(x, y, z);
                const bool coloring = type >= BlockType::One && type <= BlockType::ColorSixteen;
                const auto wanted = expected.find({x, y, z});
                if (wanted == expected.end() ? !coloring : wanted->second == type) continue;
                Fail("the made model holds " + gamesframework::EnumName(type) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                     ", " + std::to_string(z) + ")");
            }
        }
    }
}

std::string DrawingAuthor::Make(const Source& source) {
    OpenEditor(source);
    std::map<std::pair<int, int>, int> columnTop;
    std::map<std::tuple<int, int, int>, BlockType> model;
    for (const auto& [at, type] : source.model.Cells()) {
        // Keyed by height first; the lookup in the building loop must use the same order of y, z,
        // x.
        model[{at.y, at.z, at.x}] = type;
        // Keeps the highest model cell of each column: cells at heights 1 and 4 give 4. Columns
        // without a model cell get no entry and are left alone.
        auto [top, added] = columnTop.emplace(std::pair{at.x, at.z}, at.y);
        if (!added) top->second = std::max(top->second, at.y);
    }
    const games::voxel::World& world = *Editor()->GetWorld();
    // A whole layer is done before the next, so each tap finds its support below and no column
    // being built stands taller than the current layer. With the floor's top block at height 0 and
    // a single model cell at 4, heights 1 to 3 become scaffolding and 4 the model's block.
    for (int y = 0; y < world.WorldVisibleSizeY(); ++y) {
        for (const auto& [column, top] : columnTop) {
            const auto [x, z] = column;
            if (y > top) continue;
            const auto cell = model.find({y, z, x});
            if (cell != model.end()) {
                // Model cells are built in colour so that they can be told from the numbered
                // scaffolding when that is removed.
                BuildCell({x, y, z}, ColorOf(cell->second));
            } else if (IsOpen(world.TypeAt(x, y, z))) {
                BuildCell({x, y, z}, kScaffolding);
            }
        }
    }
    auto* editor = Editor();
    // The order matters: scaffolding goes while the model is still coloured. Resetting first would
    // turn the model into numbered blocks, and they would be removed along with it. Check then
    // expects the numbers back.
    editor->RemoveAllNumberedBlocks();
    editor->ResetColor();
    Step(2);
    Check(source);
    // Taken before going back, since the editor must not be used once its scene has closed.
    const std::string worldId = editor->WorldId();
    if (minigames_back(library_) != 1) Fail("the back button was not taken");
    // The file is read only after the scene is gone, so that the editor has finished closing by
    // then.
    if (!StepUntil(
            [] { return platform::Engine::Current().GetSceneManager().GetSceneByName(games::voxel::kColoringEditorScene) == nullptr; },
            kMaxWait)) {
        Fail("the editor did not close");
    }
    const std::filesystem::path saved = workFolder_ / "Games" / "VovivOruz" / (worldId + ".dat");
    const std::optional<std::string> file = platform::ReadWholeFile(saved);
    if (!file) Fail("the editor saved no world file " + saved.string());
    return *file;
}

}  // namespace tools
