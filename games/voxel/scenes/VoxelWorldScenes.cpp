/*
 * Assembles the three world scenes, free-build, coloring and painter, from shared recipes. Each
 * scene builder makes a HUD, a camera or player and a world controller, then wires them by filling
 * pointer fields on the controller and, for the painter, on the skills. Shared helpers supply the
 * block catalogue, sounds, loading cover, cameras and palettes. A piece is created before whatever
 * takes a reference to it, so the order inside a builder follows the wiring. The registration at
 * the end binds the scene builders and the chunk and palette prefabs to their names.
 */
#include "games/voxel/scenes/VoxelWorldScenes.h"

#include <algorithm>
#include <memory>

#include "games/voxel/character/CharacterSkills.h"
#include "games/voxel/character/FirstPersonController.h"
#include "games/voxel/character/FlyButtonHandler.h"
#include "games/voxel/character/JumpButtonHandler.h"
#include "games/voxel/character/VoxelColoringFirstPersonCharacterSkills.h"
#include "games/voxel/character/VoxelPainterCharacterSkills.h"
#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/content/VoxelPrefabs.h"
#include "games/voxel/effects/ChangeCameraCulling.h"
#include "games/voxel/effects/EnergyFieldFX.h"
#include "games/voxel/effects/ForceField.h"
#include "games/voxel/effects/PerformanceManager.h"
#include "games/voxel/effects/Skydome.h"
#include "games/voxel/input/VoxelPainterInputEvents.h"
#include "games/voxel/meshing/ChunkObject.h"
#include "games/voxel/npc/NPCFactory.h"
#include "games/voxel/npc/NPCPrefabs.h"
#include "games/voxel/rendering/EnergyFieldShader.h"
#include "games/voxel/scenes/FirstPersonPlayerRecipes.h"
#include "games/voxel/terrain/VoxelColoringTerrainGenerator.h"
#include "games/voxel/terrain/VoxelPainterTerrainGenerator.h"
#include "games/voxel/ui/EventSystemChecker.h"
#include "games/voxel/ui/LongPressFeedBackController.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/ui/VoxelColoringToolSelectionController.h"
#include "games/voxel/ui/VoxelWidgetRecipes.h"
#include "games/voxel/world/BlockTypes.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/worlds/VoxelColoringWorldController.h"
#include "games/voxel/worlds/VoxelPainterWorldController.h"
#include "games/voxel/worlds/VoxelWorldController.h"
#include "games/voxel/worlds/WorldBoundingsAdjustment.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/IGameSceneManager.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "gamesframework/shell/ShellCanvas.h"
#include "gamesframework/utilities/TransformExtensions.h"
#include "logger/TbLogger.h"
#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace games::voxel {
namespace {

constexpr const char* kPlayerScene = "VoxelPlayer";
constexpr const char* kColoringScene = "VoxelColoring";
constexpr const char* kPainterScene = "VoxelPainter";

// Shared by the plain palette entry and the coloring one.
constexpr const char* kPaletteHighlight = "Voxel/UI/PaletteHighlight";

constexpr const char* kReplayButton = "Voxel/Buttons/Replay";

// Used by the painter's camera, the player's camera and the victory camera alike.
constexpr float kFarClipPlane = 300.0f;
const platform::Color kPainterBackground{0.55f, 0.82f, 0.98f, 1.0f};
// The layer of the painter's zoom limits.
constexpr int kZoomLimitLayer = 18;

// The free-build world's HUD under the loading cover, which draws over it.
constexpr int kHudSortingOrder = 0;
// Has to stay above kHudSortingOrder, or the HUD would show through while the world loads.
constexpr int kCoverSortingOrder = 1;
// The sky's sphere lies inside the far clip the world starts with.
constexpr float kSkyRadius = 250.0f;
// Added to the radius this puts the far side of the sphere 250 + 20 = 270 units from the camera,
// still inside the far clip of 300. Raise either value with that limit in mind.
constexpr float kSkyOffsetY = -20.0f;
// Around the world: a solid wall at the edge, and the force field's trigger reaching inward from it.
constexpr float kWallHeight = 80.0f;
constexpr float kWallThickness = 1.0f;
// Depth of the trigger in both the free-build walls and the coloring walls.
constexpr float kFieldDepth = 1.5f;
constexpr float kFlashSize = 5.0f;
constexpr float kFlashSpeed = 1.2f;
// The colliders round a drawing reach past the largest one.
constexpr float kColoringWallSpan = 512.0f;
constexpr float kReplayButtonSize = 220.0f;
// The camera's collider, on the player's layer, so the picking ray passes it.
constexpr float kEyeRadius = 0.2f;
const std::vector<gamesframework::Language::LanguageEnum> kPlayerLanguages{gamesframework::Language::LanguageEnum::English,
                                                                           gamesframework::Language::LanguageEnum::Portuguese,
                                                                           gamesframework::Language::LanguageEnum::Spanish};

// The fixed-view camera, used by the painter. It gets neither the culling component nor the
// collider that SetUpPlayerCamera adds, as no player walks with it.
platform::Camera& BuildCamera(platform::SceneBuilder& builder, platform::Color background) {
    platform::GameObject& object = builder.CreateObject("Main Camera");
    object.SetTag(platform::Camera::kMainCameraTag);
    auto& camera = object.AddComponent<platform::Camera>();
    camera.farClipPlane = kFarClipPlane;
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    camera.backgroundColor = background;
    return camera;
}

// The block catalogue, the sound table with the music, and the loading cover on a canvas of its own.
LoadingScreenController& BuildWorldServices(platform::SceneBuilder& builder, int coverSortingOrder = 0) {
    // Created before the controller in all three scenes, because the controller needs the loading
    // screen returned from here.
    builder.CreateObject("BlockTypes").AddComponent<BlockTypes>();

    auto& sounds = builder.CreateObject("VoxelWorldSounds").AddComponent<gamesframework::AudioDataCollection>();
    sounds.Sounds = VoxelContent::WorldSounds();
    sounds._bgm = VoxelContent::Clip(VoxelContent::kMusic);

    platform::GameObject& canvas = builder.CreateObject("VoxelWorldCanvas");
    canvas.AddRectTransform();
    // The cover's canvas is separate from the HUD's, so the sorting order decides which one is on
    // top and the order of creation does not matter.
    gamesframework::MakeShellCanvas(canvas, coverSortingOrder);
    return BuildLoadingScreen(canvas, {});
}

// The world's controller, whose object holds the chunk objects.
template <class Controller>
Controller& BuildController(platform::SceneBuilder& builder, LoadingScreenController& loadingScreen) {
    // The controller type must offer the three fields set below. The object's own transform
    // becomes the world transform, so moving this object moves the chunks with it.
    platform::GameObject& object = builder.CreateObject("VoxelWorld");
    auto& controller = object.AddComponent<Controller>();
    // A prefab name, not an object; it is the one BuildChunk is registered under at the end.
    controller._chunkPrefab = kChunkPrefab;
    controller._worldTransform = &object.GetTransform();
    controller._loadingScreen = &loadingScreen;
    return controller;
}

// The generator of the chosen world, as the world list describes it, or of the first free-build world.
TerrainGenerator* BuildFreeBuildTerrain(platform::SceneBuilder& builder) {
    // Holding the shared pointer for the whole function keeps the list alive while `chosen` points
    // into it.
    const std::shared_ptr<const VoxelWorldList> worlds = VoxelContent::Worlds();
    if (!worlds) return nullptr;
    const std::shared_ptr<const voxel::WorldData>& data = BaseWorldController::WorldData();
    // Stays null both when no world data is set and when the list does not know its id; either
    // case leads to the fallback.
    const VoxelWorldList::Entry* chosen = data ? worlds->Find(data->WorldId()) : nullptr;
    // A listed world may also have no terrain of its own, as with an entry that only carries a
    // drawing. The first entry that has a terrain then stands in, and without one the function
    // returns null.
    if (!chosen || !chosen->terrain) {
        const auto generated = std::find_if(worlds->worlds.begin(), worlds->worlds.end(),
                                            [](const VoxelWorldList::Entry& entry) { return entry.terrain.has_value(); });
        if (generated == worlds->worlds.end()) return nullptr;
        chosen = &*generated;
    }
    // The "Terrain" object is created only at this point, so the early returns leave no empty
    // object in the scene.
    return &chosen->terrain->AddGenerator(builder.CreateObject("Terrain"));
}

// A camera of the player: the sky's colour behind the world, culling a little wider than it sees, and
// a small collider that the force field's walls feel.
void SetUpPlayerCamera(platform::Camera& camera) {
    // Called for the victory camera too, so both views of a coloring world share clip distance,
    // background, culling and layer.
    camera.farClipPlane = kFarClipPlane;
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    camera.backgroundColor = VoxelWorldController::DefaultFogColor;
    camera.GetGameObject().AddComponent<ChangeCameraCulling>();
    camera.GetGameObject().SetLayer(kPlayerLayer);
    // The radius is set on the component just added; the small sphere is what enters the force
    // field's triggers as the camera moves.
    camera.GetGameObject().AddComponent<platform::SphereCollider>().radius = kEyeRadius;
}

// The sky sphere following the camera; its material comes from the world data.
void BuildSkydome(platform::SceneBuilder& builder, platform::Camera& camera) {
    platform::GameObject& sky = builder.CreateObject("Skydome");
    // The mesh is built around the object's origin, and the Skydome component gets the camera's
    // transform to follow.
    sky.AddComponent<platform::MeshFilter>().sharedMesh = Skydome::MakeSphere(kSkyRadius, 16, 32);
    auto& skydome = sky.AddComponent<Skydome>();
    skydome._camera = &camera.GetTransform();
    // Added without a material, so nothing here decides how the sky looks.
    skydome._meshRenderer = &sky.AddComponent<platform::MeshRenderer>();
    skydome._offsetY = kSkyOffsetY;
}

// A square of `size` spanning the two axes, its corners wound to face along their cross product.
std::shared_ptr<platform::Mesh> MakeQuad(float size, glm::vec3 first, glm::vec3 second) {
    // Half of each edge, so the square is centred on the origin: with size 5 along x and z the
    // corners lie at -2.5 and 2.5.
    const glm::vec3 a = first * size * 0.5f;
    const glm::vec3 b = second * size * 0.5f;
    // The order of the corners is tied to the two lists below: u grows along `first`, v along
    // `second`, and the triangles split the square along the diagonal from corner 0 to corner 2.
    // Reordering the corners alone would twist the texture or turn a triangle over.
    const std::vector<glm::vec3> corners{-a - b, -a + b, a + b, a - b};
    const std::vector<glm::vec2> uvs{{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    const std::vector<uint32_t> triangles{0, 1, 2, 0, 2, 3};
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->SetVertices(corners);
    mesh->SetUvs(0, uvs);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

// The four walls round a world of `size` blocks, each a solid box at the edge with the force field's
// trigger reaching inward, sharing one flash.
void BuildForceField(platform::SceneBuilder& builder, Vector3i size) {
    // One flash object serves all four walls, so a single effect component is shared through the
    // walls' `_fieldFx` pointers.
    platform::GameObject& flash = builder.CreateObject("EnergyField");
    flash.AddComponent<platform::MeshFilter>().sharedMesh = MakeQuad(kFlashSize, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    auto& renderer = flash.AddComponent<platform::MeshRenderer>();
    auto& fx = flash.AddComponent<EnergyFieldFX>();
    fx._material = EnergyFieldShader::MakeMaterial();
    fx._speed = kFlashSpeed;
    // The renderer and the effect hold the same material, so whatever the effect sets on it shows
    // on the mesh.
    renderer.SetSharedMaterial(fx._material);
    // Starts hidden, after its components are in place.
    flash.SetActive(false);

    const float sizeX = static_cast<float>(size.x);
    const float sizeZ = static_cast<float>(size.z);
    // Describes a wall by the axis it stands across. An x-aligned wall has a fixed x and runs
    // along z; the others have a fixed z and run along x.
    struct Wall {
        const char* name;
        bool xAligned;
        float at;      // the wall's x (x-aligned) or z
        float inward;  // +1 when the world lies at larger values
    };
    // The low edges lie at 0 and the high ones at the world's size, so `inward` is positive for
    // west and south and negative for east and north.
    for (const Wall& wall : {Wall{"WallWest", true, 0.0f, 1.0f}, Wall{"WallEast", true, sizeX, -1.0f}, Wall{"WallSouth", false, 0.0f, 1.0f},
                             Wall{"WallNorth", false, sizeZ, -1.0f}}) {
        platform::GameObject& object = builder.CreateObject(wall.name);
        // `across` is the unit vector through the wall and `span` its height and length, with zero
        // in the direction of `across`. Adding a multiple of `across` to `span` therefore sets the
        // thickness alone.
        const glm::vec3 across = wall.xAligned ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 span = wall.xAligned ? glm::vec3(0.0f, kWallHeight, sizeZ) : glm::vec3(sizeX, kWallHeight, 0.0f);
        // Puts the object at the middle of the wall's face, exactly on the edge. For WallWest that
        // is x = 0, y = 40 and z = sizeZ / 2.
        object.GetTransform().SetPosition(span * 0.5f + across * wall.at);
        auto& solid = object.AddComponent<platform::BoxCollider>();
        solid.size = span + across * kWallThickness;
        // Shifts the box outward by half its thickness, so its inner face meets the edge. WallWest
        // fills x from -1 to 0, and WallEast fills sizeX to sizeX + 1; no block space is lost.
        solid.center = across * (-wall.inward * kWallThickness * 0.5f);
        auto& trigger = object.AddComponent<platform::BoxCollider>();
        trigger.SetIsTrigger(true);
        trigger.size = span + across * kFieldDepth;
        // Shifted the other way by half its depth. WallWest's trigger covers x from 0 to 1.5 and
        // WallEast's covers sizeX - 1.5 to sizeX, so the player enters the field before touching
        // the solid box.
        trigger.center = across * (wall.inward * kFieldDepth * 0.5f);
        auto& field = object.AddComponent<ForceField>();
        field._fieldFx = &fx;
        field._xAligned = wall.xAligned;
    }
}

// Builds the free-build world. The HUD comes first because the player takes its gesture area,
// stick ring and palette, and the controller then takes parts of both.
void BuildPlayerScene(platform::SceneBuilder& builder) {
    builder.CreateObject("EventSystemChecker").AddComponent<EventSystemChecker>();
    platform::GameObject& hud = builder.CreateObject("VoxelHUDCanvas");
    hud.AddRectTransform();
    gamesframework::MakeShellCanvas(hud, kHudSortingOrder);
    VoxelInputEvents& gestures = BuildGestureArea(hud);
    ToolSelectionController& palette =
        BuildToolSelection(hud, {.background = nullptr, .arrow = VoxelContent::Sprite(VoxelContent::kPaletteArrow)});
    LongPressFeedBackController& ring = BuildStickRing(hud);
    BuildJoystick(hud);
    const MovementPanels panels = BuildMovementPanels(hud, MovementPanelPictures::FromContent());

    // No skills function is passed, unlike in the coloring scene, so the recipe's own choice of
    // character applies.
    const FirstPersonPlayer player = BuildFirstPersonPlayer(builder, {&gestures, &ring, &palette});
    // What the NPCs that follow look for.
    player.player->SetTag(NPCPrefabs::kFollowTag);
    SetUpPlayerCamera(*player.camera);
    BuildSkydome(builder, *player.camera);

    LoadingScreenController& loadingScreen = BuildWorldServices(builder, kCoverSortingOrder);
    auto& controller = BuildController<VoxelWorldController>(builder, loadingScreen);
    // Null when the world list is absent or holds no terrain at all.
    controller._terrainGenerator = BuildFreeBuildTerrain(builder);
    controller._player = &player.player->GetTransform();
    controller._character = player._character;
    controller._supportedLanguages = kPlayerLanguages;
    controller._toolSelectionController = &palette;
    controller._jumpMode = panels.jumpMode;
    controller._flyMode = panels.flyMode;
    controller._npcFactory = &builder.CreateObject("NPCFactory").AddComponent<NPCFactory>();

    platform::GameObject& guard = builder.CreateObject("PerformanceManager");
    auto& performance = guard.AddComponent<PerformanceManager>();
    performance._camera = player.camera;
    // The object is left inactive, and the controller gets the pointer to the component it holds.
    guard.SetActive(false);
    controller._performanceManager = &performance;

    // The button callbacks keep a Ref and test it on each click, so a click that comes when the
    // controller is gone does nothing. A plain reference would dangle there.
    const platform::Ref<VoxelWorldController> target = &controller;
    panels.flySwitch->OnClick().AddListener([target] {
        if (target) target->FlyEnable();
    });
    panels.walkSwitch->OnClick().AddListener([target] {
        if (target) target->JumpEnable();
    });
    // The world size is counted in chunks while the walls are placed in blocks, so each axis is
    // multiplied by the chunk's edge length. Only x and z affect the walls, whose height is fixed.
    const Vector3i chunks = controller._worldSize;
    BuildForceField(builder, {chunks.x * Chunk::Size, chunks.y * Chunk::Size, chunks.z * Chunk::Size});
}

// A stretched child of `parent` with a fade group.
platform::CanvasGroup& AddFadeGroup(platform::GameObject& parent, const char* name) {
    // The group fades whatever is placed under it as one, so widgets that should fade together are
    // built as its children.
    platform::GameObject& group = parent.AddChild(name);
    gamesframework::TransformExtensions::StretchInBothAxis(group.AddRectTransform());
    return group.AddComponent<platform::CanvasGroup>();
}

}  // namespace

// Makes the walls for a drawing of any size. Unlike BuildForceField it is given no dimensions: the
// movable parts are created in neutral places and their pointers are stored on the
// WorldBoundingsAdjustment. It sits outside the unnamed namespace, so code in other translation
// units can call it.
WorldBoundingsAdjustment& BuildColoringWalls(platform::SceneBuilder& builder) {
    platform::GameObject& root = builder.CreateObject("WorldBoundings");
    auto& walls = root.AddComponent<WorldBoundingsAdjustment>();
    platform::GameObject& flash = root.AddChild("EnergyField");
    flash.AddComponent<platform::MeshFilter>().sharedMesh = MakeQuad(kFlashSize, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    auto& fx = flash.AddComponent<EnergyFieldFX>();
    fx._material = EnergyFieldShader::MakeMaterial();
    fx._speed = kFlashSpeed;
    flash.AddComponent<platform::MeshRenderer>().SetSharedMaterial(fx._material);
    flash.SetActive(false);

    // Makes one trigger wall, centred on its transform. Its length along local x stays at 1 and
    // its place at x = 0 and z = 0, leaving both to be set through the transform that is returned.
    auto forceField = [&](const char* name, bool xAligned) -> platform::Transform& {
        platform::GameObject& wall = root.AddChild(name);
        // Size is given by scale here, not by the collider's size, so scaling the transform later
        // stretches the trigger with it.
        wall.GetTransform().SetLocalScale({1.0f, kWallHeight, kFieldDepth});
        wall.GetTransform().SetPosition({0.0f, kWallHeight * 0.5f, 0.0f});
        // The quarter turn about y swaps the horizontal axes, so the 1.5 depth of an east or west
        // wall runs along x.
        if (xAligned) wall.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        wall.AddComponent<platform::BoxCollider>().SetIsTrigger(true);
        auto& field = wall.AddComponent<ForceField>();
        field._fieldFx = &fx;
        field._xAligned = xAligned;
        return wall.GetTransform();
    };
    walls._northForceField = &forceField("NorthForceField", false);
    walls._southForceField = &forceField("SouthForceField", false);
    walls._eastForceField = &forceField("EastForceField", true);
    walls._westForceField = &forceField("WestForceField", true);

    // Makes one solid box around `position`. The result is kept only for the sides that the
    // adjustment component has a field for.
    auto collider = [&](const char* name, glm::vec3 size, glm::vec3 position) -> platform::BoxCollider& {
        platform::GameObject& object = root.AddChild(name);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<platform::BoxCollider>();
        box.size = size;
        return box;
    };
    // A box is centred on its position, so placing it at 256 with a span of 512 makes it cover 0
    // to 512 along that axis.
    const float half = kColoringWallSpan * 0.5f;
    // The north, east and top boxes start centred on the zero plane, for example z from -0.5 to
    // 0.5 for the north one, and are handed over through their pointers because their place
    // depends on the drawing.
    walls._northCollider = &collider("NorthCollider", {kColoringWallSpan, kColoringWallSpan, kWallThickness}, {half, half, 0.0f});
    walls._eastCollider = &collider("EastCollider", {kWallThickness, kColoringWallSpan, kColoringWallSpan}, {0.0f, half, half});
    walls._topCollider = &collider("TopCollider", {kColoringWallSpan, kWallThickness, kColoringWallSpan}, {half, 0.0f, half});
    // South and west bound the drawing at zero whatever its size, so they are placed for good.
    // Half a thickness outward puts the south box at z from -1 to 0, with its inner face on the
    // edge.
    collider("SouthCollider", {kColoringWallSpan, kColoringWallSpan, kWallThickness}, {half, half, -kWallThickness * 0.5f});
    collider("WestCollider", {kWallThickness, kColoringWallSpan, kColoringWallSpan}, {-kWallThickness * 0.5f, half, half});
    return walls;
}

namespace {

// The round replay button at the bottom centre of `canvas`, hidden until the victory view.
platform::Button& BuildReplayButton(platform::GameObject& canvas) {
    platform::GameObject& object = canvas.AddChild("ReplayButton");
    platform::RectTransform& rect = object.AddRectTransform();
    rect.SetAnchorMin({0.5f, 0.0f});
    rect.SetAnchorMax({0.5f, 0.0f});
    rect.SetSizeDelta({kReplayButtonSize, kReplayButtonSize});
    // Anchored to the bottom centre, the button sits 220 * 0.85 = 187 units above the canvas's
    // lower edge.
    rect.SetAnchoredPosition({0.0f, kReplayButtonSize * 0.85f});
    object.AddComponent<platform::Image>().sprite = VoxelContent::Sprite(kReplayButton);
    auto& button = object.AddComponent<platform::Button>();
    // Only the object is switched off; the returned button stays valid for the controller to show
    // later.
    object.SetActive(false);
    return button;
}

// The cover the games fade in and out over everything on `canvas`; clear, and it lets touches through.
platform::Image& BuildFadeImage(platform::GameObject& canvas) {
    platform::GameObject& object = canvas.AddChild("FadeToImage");
    gamesframework::TransformExtensions::StretchInBothAxis(object.AddRectTransform());
    auto& image = object.AddComponent<platform::Image>();
    image.color = {1.0f, 1.0f, 1.0f, 0.0f};
    // The image spans the whole canvas, so as a raycast target it would swallow every touch even
    // while fully clear.
    image.raycastTarget = false;
    return image;
}

// Builds the coloring world. It follows the free-build scene but adds two fade groups, a replay
// button, a fade cover and a second camera, which the controller receives through its fields.
void BuildColoringScene(platform::SceneBuilder& builder) {
    builder.CreateObject("EventSystemChecker").AddComponent<EventSystemChecker>();
    platform::GameObject& hud = builder.CreateObject("VoxelHUDCanvas");
    hud.AddRectTransform();
    gamesframework::MakeShellCanvas(hud, kHudSortingOrder);
    VoxelInputEvents& gestures = BuildGestureArea(hud);
    // The palette and the movement controls get a group each, so the controller can fade one
    // without the other.
    platform::CanvasGroup& paletteFade = AddFadeGroup(hud, "BlockSelectionFade");
    VoxelColoringToolSelectionController& palette = BuildColoringToolSelection(
        paletteFade.GetGameObject(), {.palette = {.background = nullptr, .arrow = VoxelContent::Sprite(VoxelContent::kPaletteArrow)},
                                      .swatch = VoxelContent::Sprite(VoxelContent::kColorSwatch)});
    // Built directly on the HUD, outside both groups, so fading them leaves the ring as it is.
    LongPressFeedBackController& ring = BuildStickRing(hud);
    platform::CanvasGroup& controls = AddFadeGroup(hud, "ControllerCanvas");
    BuildJoystick(controls.GetGameObject());
    const MovementPanels panels = BuildMovementPanels(controls.GetGameObject(), MovementPanelPictures::FromContent());
    platform::Button& replay = BuildReplayButton(hud);
    // Created after the other HUD pieces, which places it over all of them.
    platform::Image& cover = BuildFadeImage(hud);

    // The skills function passed here decides which character class the player gets; the cast
    // further down relies on it.
    const FirstPersonPlayer player =
        BuildFirstPersonPlayer(builder, {&gestures, &ring, &palette, &AddSkills<VoxelColoringFirstPersonCharacterSkills>});
    SetUpPlayerCamera(*player.camera);
    platform::GameObject& victoryCamera = builder.CreateObject("VictoryCamera");
    SetUpPlayerCamera(victoryCamera.AddComponent<platform::Camera>());
    // Stays off so that only the player's camera draws at first. The controller gets both camera
    // objects and can switch between them.
    victoryCamera.SetActive(false);

    LoadingScreenController& loadingScreen = BuildWorldServices(builder, kCoverSortingOrder);
    platform::GameObject& anchor = builder.CreateObject("WorldAnchor");
    auto& controller = BuildController<VoxelColoringWorldController>(builder, loadingScreen);
    controller._terrainGenerator = &builder.CreateObject("Terrain").AddComponent<VoxelColoringTerrainGenerator>();
    controller._player = &player.player->GetTransform();
    controller._supportedLanguages = kPlayerLanguages;
    // An unchecked downcast, valid only because AddSkills was instantiated with this same class
    // above. Change both together.
    controller.character = static_cast<VoxelColoringFirstPersonCharacterSkills*>(player._character);
    controller.toolSelectionController = &palette;
    controller.worldBoundings = &BuildColoringWalls(builder);
    controller.worldAnchor = &anchor.GetTransform();
    controller.mainCamera = &player.camera->GetGameObject();
    controller.endCamera = &victoryCamera;
    controller.controllerCanvas = &controls;
    controller.blockSelectionFade = &paletteFade;
    controller.fadeToImage = &cover;
    controller.replayButton = &replay;
    controller.jumpMode = panels.jumpMode;
    controller.flyMode = panels.flyMode;

    // Guarded in the same way as in the free-build scene: each click tests the Ref before it calls
    // the controller.
    const platform::Ref<VoxelColoringWorldController> target = &controller;
    panels.flySwitch->OnClick().AddListener([target] {
        if (target) target->FlyEnable();
    });
    panels.walkSwitch->OnClick().AddListener([target] {
        if (target) target->JumpEnable();
    });
}

// The plate under the painter's model: a black unit square in its xy plane, turned to lie flat
// facing up; the controller scales and places it under the drawing.
platform::Transform& BuildBlackFloor(platform::SceneBuilder& builder) {
    platform::GameObject& floor = builder.CreateObject("BlackFloor");
    floor.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    // A unit square makes the controller's scale equal to the plate's size in world units.
    floor.AddComponent<platform::MeshFilter>().sharedMesh = MakeQuad(1.0f, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    auto material = std::make_shared<platform::Material>("Unlit/Color");
    material->SetColor(platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
    floor.AddComponent<platform::MeshRenderer>().SetSharedMaterial(material);
    return floor.GetTransform();
}

// The zoom's limit spheres round the turning node, on the layer only the zoom and pan rays test;
// the skills size them.
void BuildZoomLimits(platform::Transform& worldParent, VoxelPainterCharacterSkills& skills) {
    platform::GameObject& parent = worldParent.GetGameObject();
    // The first pass makes the inner limit and the second the outer one, each stored in its own
    // field of the skills. As children of the turning node both spheres keep their centre on it.
    for (const bool nearest : {true, false}) {
        platform::GameObject& object = parent.AddChild(nearest ? "MinimumZoom" : "MaximumZoom");
        object.SetLayer(kZoomLimitLayer);
        // No radius is set here, as the size depends on the drawing shown.
        auto& sphere = object.AddComponent<platform::SphereCollider>();
        (nearest ? skills._minimumCollider : skills._maximumCollider) = &sphere;
    }
}

// Builds the painter, where the model turns in front of a fixed camera. There is no first-person
// player, joystick or movement panel; the controller is made early and its HUD fields are filled
// in as the widgets appear.
void BuildPainterScene(platform::SceneBuilder& builder) {
    platform::Camera& camera = BuildCamera(builder, kPainterBackground);
    LoadingScreenController& loadingScreen = BuildWorldServices(builder, kCoverSortingOrder);
    platform::Transform& worldParent = builder.CreateObject("WorldParent").GetTransform();
    auto& controller = BuildController<VoxelPainterWorldController>(builder, loadingScreen);
    controller._terrainGenerator = &builder.CreateObject("Terrain").AddComponent<VoxelPainterTerrainGenerator>();
    controller.worldParent = &worldParent;
    controller.gameCamera = &camera;
    controller.blackFloor = &BuildBlackFloor(builder);
    controller._supportedLanguages = kPlayerLanguages;

    platform::GameObject& hud = builder.CreateObject("VoxelHUDCanvas");
    hud.AddRectTransform();
    gamesframework::MakeShellCanvas(hud, kHudSortingOrder);
    // The touch area carries the painter's own input component in place of the first-person
    // gestures. The controller gets its object, while the skills get the component itself.
    auto& gestures = BuildTouchArea(hud).AddComponent<VoxelPainterInputEvents>();
    controller.voxelInput = &gestures.GetGameObject();
    platform::CanvasGroup& paletteFade = AddFadeGroup(hud, "BlockSelectionFade");
    VoxelColoringToolSelectionController& palette = BuildColoringToolSelection(
        paletteFade.GetGameObject(), {.palette = {.background = nullptr, .arrow = VoxelContent::Sprite(VoxelContent::kPaletteArrow)},
                                      .swatch = VoxelContent::Sprite(VoxelContent::kColorSwatch)});
    controller.toolSelection = &palette;
    controller.blockSelectionFade = &paletteFade;
    LongPressFeedBackController& ring = BuildStickRing(hud);
    controller.replayButton = &BuildReplayButton(hud);
    controller.fadeToImage = &BuildFadeImage(hud);

    // Comes last because the skills need the gestures, ring, palette, camera and controller made
    // above.
    platform::GameObject& player = builder.CreateObject("Painter");
    auto& skills = player.AddComponent<VoxelPainterCharacterSkills>();
    // The marker is instantiated from its prefab during the build, so that prefab must already be
    // registered when this scene is built.
    skills._faceMarker = &platform::Instantiate(VoxelPrefabs::kFaceMarker);
    skills._arkitWorld = &controller.GetTransform();
    skills._voxelInputEvents = &gestures;
    skills._longPressFeedBackController = &ring;
    skills._toolSelectionController = &palette;
    skills._worldParent = &worldParent;
    skills._gameCamera = &camera;
    // Must run after the skills exist, since it stores the two spheres in their fields.
    BuildZoomLimits(worldParent, skills);
    controller.character = &skills;
}

// The prefab is a bare ChunkObject; nothing else is set on it here.
void BuildChunk(platform::GameObject& root) { root.AddComponent<ChunkObject>(); }

void BuildPaletteEntry(platform::GameObject& root) { BuildToolView(root, VoxelContent::Sprite(kPaletteHighlight)); }

// Differs from the plain entry by also taking a check mark picture.
void BuildColorPaletteEntry(platform::GameObject& root) {
    BuildColoringToolView(
        root, {.highlight = VoxelContent::Sprite(kPaletteHighlight), .checkMark = VoxelContent::Sprite(VoxelContent::kPaletteCheck)});
}

}  // namespace

// The names bound here are the ones used elsewhere to ask for these objects: BuildController, for
// one, passes kChunkPrefab on to its controller. A name changed in one place only would leave that
// request without a match.
void RegisterVoxelWorldScenes(platform::Engine& engine) {
    engine.Scenes().Register(kPlayerScene, &BuildPlayerScene);
    engine.Scenes().Register(kColoringScene, &BuildColoringScene);
    engine.Scenes().Register(kPainterScene, &BuildPainterScene);
    engine.Prefabs().Register(kChunkPrefab, &BuildChunk);
    engine.Prefabs().Register(kToolViewPrefab, &BuildPaletteEntry);
    engine.Prefabs().Register(kColoringToolViewPrefab, &BuildColorPaletteEntry);
}

}  // namespace games::voxel
