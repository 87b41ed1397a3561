#include "games/voxel/scenes/VoxelWorldScenes.h"

#include <algorithm>
#include <memory>

#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/meshing/ChunkObject.h"
#include "games/voxel/terrain/VoxelColoringTerrainGenerator.h"
#include "games/voxel/terrain/VoxelPainterTerrainGenerator.h"
#include "games/voxel/ui/VoxelWidgetRecipes.h"
#include "games/voxel/world/BlockTypes.h"
#include "games/voxel/worlds/VoxelColoringWorldController.h"
#include "games/voxel/worlds/VoxelPainterWorldController.h"
#include "games/voxel/worlds/VoxelWorldController.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/scenes/SceneBuilder.h"

namespace games::voxel {
namespace {

constexpr const char* kPlayerScene = "VoxelPlayer";
constexpr const char* kColoringScene = "VoxelColoring";
constexpr const char* kPainterScene = "VoxelPainter";
constexpr const char* kChunkPrefab = "VoxelChunk";

constexpr float kFarClipPlane = 300.0f;
const platform::Color kPainterBackground{0.55f, 0.82f, 0.98f, 1.0f};

platform::Camera& BuildCamera(platform::SceneBuilder& builder, platform::Color background) {
    platform::GameObject& object = builder.CreateObject("Main Camera");
    object.SetTag(platform::Camera::kMainCameraTag);
    auto& camera = object.AddComponent<platform::Camera>();
    camera.farClipPlane = kFarClipPlane;
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    camera.backgroundColor = background;
    return camera;
}

// The block catalogue, the music and the loading cover on a canvas of its own.
LoadingScreenController& BuildWorldServices(platform::SceneBuilder& builder) {
    builder.CreateObject("BlockTypes").AddComponent<BlockTypes>();

    auto& sounds = builder.CreateObject("VoxelWorldSounds").AddComponent<gamesframework::AudioDataCollection>();
    sounds._bgm = VoxelContent::Clip(VoxelContent::kMusic);

    platform::GameObject& canvas = builder.CreateObject("VoxelWorldCanvas");
    canvas.AddRectTransform();
    gamesframework::MakeShellCanvas(canvas, 0);
    return BuildLoadingScreen(canvas, {});
}

// The world's controller, whose object holds the chunk objects.
template <class Controller>
Controller& BuildController(platform::SceneBuilder& builder, LoadingScreenController& loadingScreen) {
    platform::GameObject& object = builder.CreateObject("VoxelWorld");
    auto& controller = object.AddComponent<Controller>();
    controller._chunkPrefab = kChunkPrefab;
    controller._worldTransform = &object.GetTransform();
    controller._loadingScreen = &loadingScreen;
    return controller;
}

// The generator of the chosen world, as the world list describes it, or of the first free-build world.
TerrainGenerator* BuildFreeBuildTerrain(platform::SceneBuilder& builder) {
    const std::shared_ptr<const VoxelWorldList> worlds = VoxelContent::Worlds();
    if (!worlds) return nullptr;
    const std::shared_ptr<const voxel::WorldData>& data = BaseWorldController::WorldData();
    const VoxelWorldList::Entry* chosen = data ? worlds->Find(data->WorldId()) : nullptr;
    if (!chosen || !chosen->terrain) {
        const auto generated = std::find_if(worlds->worlds.begin(), worlds->worlds.end(),
                                            [](const VoxelWorldList::Entry& entry) { return entry.terrain.has_value(); });
        if (generated == worlds->worlds.end()) return nullptr;
        chosen = &*generated;
    }
    return &chosen->terrain->AddGenerator(builder.CreateObject("Terrain"));
}

void BuildPlayerScene(platform::SceneBuilder& builder) {
    platform::Camera& camera = BuildCamera(builder, VoxelWorldController::DefaultFogColor);
    LoadingScreenController& loadingScreen = BuildWorldServices(builder);
    auto& controller = BuildController<VoxelWorldController>(builder, loadingScreen);
    controller._terrainGenerator = BuildFreeBuildTerrain(builder);
    controller._player = &camera.GetTransform();
}

void BuildColoringScene(platform::SceneBuilder& builder) {
    platform::Camera& camera = BuildCamera(builder, VoxelWorldController::DefaultFogColor);
    LoadingScreenController& loadingScreen = BuildWorldServices(builder);
    auto& controller = BuildController<VoxelColoringWorldController>(builder, loadingScreen);
    controller._terrainGenerator = &builder.CreateObject("Terrain").AddComponent<VoxelColoringTerrainGenerator>();
    controller._player = &camera.GetTransform();
}

void BuildPainterScene(platform::SceneBuilder& builder) {
    platform::Camera& camera = BuildCamera(builder, kPainterBackground);
    LoadingScreenController& loadingScreen = BuildWorldServices(builder);
    platform::GameObject& worldParent = builder.CreateObject("WorldParent");
    auto& controller = BuildController<VoxelPainterWorldController>(builder, loadingScreen);
    controller._terrainGenerator = &builder.CreateObject("Terrain").AddComponent<VoxelPainterTerrainGenerator>();
    controller.worldParent = &worldParent.GetTransform();
    controller.gameCamera = &camera.GetTransform();
}

void BuildChunk(platform::GameObject& root) { root.AddComponent<ChunkObject>(); }

}  // namespace

void RegisterVoxelWorldScenes(platform::Engine& engine) {
    engine.Scenes().Register(kPlayerScene, &BuildPlayerScene);
    engine.Scenes().Register(kColoringScene, &BuildColoringScene);
    engine.Scenes().Register(kPainterScene, &BuildPainterScene);
    engine.Prefabs().Register(kChunkPrefab, &BuildChunk);
}

}  // namespace games::voxel
