#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "games/voxel/world/Vector3i.h"
#include "games/voxel/world/WorldData.h"
#include "gamesframework/localization/ISupportedLanguagesResolver.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace gamesframework {
class AudioManager;
class IBackButtonPresenter;
class IGameSceneManager;
}  // namespace gamesframework

namespace logger {
class TbLogger;
}

namespace platform {
class Transform;
}

namespace games::voxel {

class TerrainGenerator;
class World;

// Base of the voxel world-scene controllers. Its enable step makes the World of the chosen WorldData;
// the game controllers then run LoadWorld (the saved file on a worker thread, else the embedded world,
// else the scene's generator, saved at once) and CreateWorldMesh (one chunk object per chunk, a tenth
// of the grid per frame, with progress). Once meshed, the world is saved on the first back press, on
// every pause and, with _autoSaveWorld, every _saveInterval seconds; never before. Main loop only.
class BaseWorldController : public platform::Component, public gamesframework::ISupportedLanguagesResolver {
public:
    static constexpr std::string_view UnavailableWorldId = "unavailable";
    static constexpr std::string_view CurvatureProperty = "_Curvature";
    static constexpr float WorldCurvature = 0.004f;

    // Serialized.
    platform::Ref<TerrainGenerator> _terrainGenerator;
    // A prefab whose root holds a ChunkObject.
    std::string _chunkPrefab;
    // Parent of the chunk objects; unset puts them at the scene's root.
    platform::Ref<platform::Transform> _worldTransform;
    bool _voxelBorder = true;
    bool _smoothLight = true;
    Vector3i _worldSize{24, 4, 24};
    bool _autoSaveWorld = false;
    float _saveInterval = 60.0f;

    BaseWorldController();
    ~BaseWorldController() override;

    // The world chosen for the next world scene, or null; cleared when a world scene's controller is
    // disabled.
    static const std::shared_ptr<const voxel::WorldData>& WorldData() { return worldData_; }
    static void SetWorldData(std::shared_ptr<const voxel::WorldData> worldData) { worldData_ = std::move(worldData); }
    // Fired by the game controllers when their scene object is disabled; may be empty.
    static const std::function<void()>& OnDisableAction() { return onDisableAction_; }
    static void SetOnDisableAction(std::function<void()> action) { onDisableAction_ = std::move(action); }
    static const std::string& Origin() { return origin_; }
    const std::string& origin() const { return origin_; }

    void Construct(gamesframework::IGameSceneManager& sceneManager, gamesframework::AudioManager& audioManager, logger::TbLogger& logger,
                   gamesframework::IBackButtonPresenter& backButtonPresenter);

    // Makes the world and registers OnBack; the game controllers call it first from their own.
    void OnEnable() override;
    // Clears the static WorldData and the chunk objects' shared material set.
    void OnDisable() override;
    void OnDestroy() override;
    // Saves on pause.
    void OnApplicationPause(bool pause) override;

    platform::Routine LoadWorld();
    platform::Routine CreateWorldMesh(float maxProgress);
    // Instantiates _chunkPrefab as "Chunk[x,y,z]" under _worldTransform at (8x, 8y, 8z) and meshes chunk
    // (x, y, z) into it.
    void CreateChunkMesh(int x, int y, int z);
    // Progress 0..maxProgress of CreateWorldMesh; the games show it on their loading screen.
    virtual void OnCreateWorldMeshProgress(float /*progress*/) {}

    // Once the world is meshed, writes it (default folder, "dat"); true when the file was written.
    bool SaveWorld();
    // SaveWorld, and "World Saved!" when it wrote the file.
    void SaveAndQuit();
    // The back-button listener: the first call runs SaveAndQuit, later ones nothing. Leaving the scene
    // is the scene flow's work.
    void OnBack();
    void DeleteWorldFile();

    static void EnableWorldCurvature();
    static void DisableWorldCurvature();

    std::string FilterSupportedLanguage(const std::string& languageCode) override;

    // The world made by the last enable step, or null.
    World* GetWorld() const { return world_.get(); }
    const std::string& WorldId() const { return worldId_; }
    // The world is meshed and may be saved.
    bool WorldLoaded() const { return worldLoaded_; }

protected:
    gamesframework::IGameSceneManager* sceneManager_ = nullptr;
    gamesframework::IBackButtonPresenter* backButtonPresenter_ = nullptr;
    gamesframework::AudioManager* audioManager_ = nullptr;
    logger::TbLogger* logger_ = nullptr;

private:
    // The timed call of the periodic save.
    void SaveWorldOnInterval();
    // Detaches and destroys the chunk objects of the current world, which is about to go.
    void ReleaseChunkObjects();

    static inline std::shared_ptr<const voxel::WorldData> worldData_;
    static inline std::function<void()> onDisableAction_;
    static inline const std::string origin_;

    std::unique_ptr<World> world_;
    std::string worldId_;
    bool worldLoaded_ = false;
    bool quitting_ = false;
};

}  // namespace games::voxel
