#pragma once

// The isle world of the terrain benchmarks: an engine with a block catalogue and the isle generator,
// worlds generated or loaded, and one chunk object per chunk, meshed.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "games/voxel/meshing/ChunkObject.h"
#include "games/voxel/meshing/ChunkRenderer.h"
#include "games/voxel/rendering/ChunkShaders.h"
#include "games/voxel/terrain/IsleTerrainGenerator.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/BlockBase.h"
#include "games/voxel/world/BlockBaseList.h"
#include "games/voxel/world/BlockTypes.h"
#include "games/voxel/world/World.h"
#include "games/voxel/world/WorldData.h"
#include "logger/TbLogger.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/rendering/Shader.h"
#include "platform/software/SoftwareRenderBackend.h"

namespace bench {

namespace fs = std::filesystem;
using namespace games::voxel;

inline std::shared_ptr<BlockBase> Definition(bool solid) {
    auto definition = std::make_shared<BlockBase>(solid ? "solid" : "open");
    definition->_isSolid = solid;
    return definition;
}

// The shipped kinds' shape: every material, colour, numbered and painted block, Light and the world's
// bound solid; Water, Air, Height and Unknown open.
inline std::shared_ptr<BlockBaseList> BenchBlockList() {
    auto list = std::make_shared<BlockBaseList>("BenchBlocks");
    for (int value = 0; value < 256; ++value) {
        if (!IsNamedBlockType(static_cast<uint8_t>(value))) continue;
        const auto type = static_cast<BlockType>(value);
        const bool open = type == BlockType::Water || type == BlockType::Air || type == BlockType::Height || type == BlockType::Unknown;
        auto definition = Definition(!open);
        definition->_textureTopUV = {0.125f * static_cast<float>(value % 8), 0.125f * static_cast<float>(value / 8 % 8)};
        list->_list.push_back({type, definition});
    }
    return list;
}

// An engine on a 1280 x 720 screen.
inline platform::EngineOptions ScreenOptions1280x720() {
    platform::EngineOptions options;
    options.device.screenWidth = 1280;
    options.device.screenHeight = 720;
    return options;
}

// A point-sampled atlas of 8 x 8 tiles of 8 x 8 texels, a colour each with a faint pattern.
inline std::shared_ptr<platform::Texture2D> BlockAtlas() {
    auto atlas = std::make_shared<platform::Texture2D>("atlas", 64, 64);
    atlas->filterMode = platform::FilterMode::Point;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int tile = (y / 8) * 8 + x / 8;
            const float shade = ((x + y) % 3) * 0.08f;
            atlas->SetPixel(x, y,
                            platform::Color(0.3f + (tile % 5) * 0.12f + shade, 0.4f + (tile % 3) * 0.15f, 0.2f + (tile % 7) * 0.1f, 1.0f));
        }
    }
    return atlas;
}

// An engine with a block catalogue whose world data draws with the chunk shaders over BlockAtlas, and
// the isle generator of the terrain benchmark.
class IsleBench {
public:
    explicit IsleBench(platform::EngineOptions options = {}) : engine_(Options(std::move(options))) {
        auto data = std::make_shared<WorldData>();
        data->_blockBaseListAsset = BenchBlockList();
        const std::shared_ptr<platform::Texture2D> atlas = BlockAtlas();
        data->_opaqueMaterialAsset = ChunkShaders::MakeOpaqueMaterial(atlas);
        data->_transparentMaterialAsset = ChunkShaders::MakeWaterMaterial(atlas);
        data->_transparentMaterialAsset->SetColor(platform::Color(0.6f, 0.8f, 1.0f, 0.7f));
        BaseWorldController::SetWorldData(data);
        auto& catalogue = platform::GameObject::Create("BlockTypes").AddComponent<BlockTypes>();
        catalogue.Construct(logger_);
        catalogue.CreateBlockBaseList(*data->_blockBaseListAsset);
        isle_ = &platform::GameObject::Create("Terrain").AddComponent<IsleTerrainGenerator>();
        isle_->Construct(logger_);
        isle_->_seed = "Legolas";
        isle_->_waterHeight = 5;
        isle_->_dirtHeight = 7;
        isle_->_terrainCurve = platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
        ChunkRenderer::SetSmoothLight(true);
        ChunkRenderer::SetVoxelBorder(true);
    }
    ~IsleBench() {
        objects_.clear();
        BaseWorldController::SetWorldData(nullptr);
        ChunkObject::Clear();
        ChunkRenderer::Free();
        fs::remove_all(folder_);
    }

    // The isle terrain with its trees.
    std::unique_ptr<World> Generate(int chunksXZ) {
        auto world = std::make_unique<World>("bench", nullptr, Vector3i{chunksXZ, 4, chunksXZ}, logger_);
        Run(isle_->CreateWorldFromSeed(*world));
        Run(isle_->DrawProps(*world));
        return world;
    }

    // A world of the same size read from the bytes of `source`, as a load makes it: no block records.
    std::unique_ptr<World> Loaded(const World& source) {
        auto world = std::make_unique<World>("bench", nullptr, source.ChunkCounts(), logger_);
        std::vector<uint8_t> file;
        for (int extent : {source.WorldVisibleSizeX(), source.WorldVisibleSizeY(), source.WorldVisibleSizeZ()}) {
            for (int byte = 0; byte < 4; ++byte) file.push_back(static_cast<uint8_t>(static_cast<uint32_t>(extent) >> (8 * byte)));
        }
        file.insert(file.end(), source.WorldInBytes().begin(), source.WorldInBytes().end());
        world->LoadFromBytes(file);
        return world;
    }

    // One chunk object per chunk of `world` (made once, kept for later worlds of the same size).
    std::vector<ChunkObject*>& Objects(const World& world) {
        const Vector3i counts = world.ChunkCounts();
        const size_t count = static_cast<size_t>(counts.x) * counts.y * counts.z;
        while (objects_.size() < count) {
            // At its chunk's corner, in the order MeshAll visits the chunks (x fastest, then y, then z).
            const int n = static_cast<int>(objects_.size());
            const glm::vec3 corner(n % counts.x, n / counts.x % counts.y, n / (counts.x * counts.y));
            platform::GameObject& object = platform::GameObject::Create("Chunk");
            object.GetTransform().SetPosition(corner * 8.0f);
            objects_.push_back(&object.AddComponent<ChunkObject>());
        }
        return objects_;
    }

    // Meshes every chunk into its object; returns the faces made.
    size_t MeshAll(World& world) {
        const Vector3i counts = world.ChunkCounts();
        std::vector<ChunkObject*>& objects = Objects(world);
        size_t faces = 0;
        size_t n = 0;
        for (int z = 0; z < counts.z; ++z) {
            for (int y = 0; y < counts.y; ++y) {
                for (int x = 0; x < counts.x; ++x) {
                    ChunkObject& object = *objects[n++];
                    world.CreateChunkMesh(x, y, z, object);
                    faces += object.ChunkMesh().VertexCount() / 4;
                }
            }
        }
        return faces;
    }

    static size_t MeshBytes(const platform::Mesh& mesh) {
        size_t bytes = mesh.Vertices().capacity() * sizeof(glm::vec3) + mesh.Colors32().capacity() * sizeof(platform::Color32);
        for (int channel = 0; channel < platform::Mesh::UvChannelCount; ++channel) {
            bytes += mesh.Uvs(channel).capacity() * sizeof(glm::vec2);
        }
        for (int sub = 0; sub < mesh.SubMeshCount(); ++sub) bytes += mesh.Triangles(sub).capacity() * sizeof(uint32_t);
        return bytes;
    }

    std::vector<ChunkObject*>& AllObjects() { return objects_; }
    platform::Engine& GetEngine() { return engine_; }

    // The storage of every mesh buffer of the objects, in a fixed order.
    static std::vector<const void*> Buffers(const std::vector<ChunkObject*>& objects) {
        std::vector<const void*> buffers;
        for (ChunkObject* object : objects) {
            for (platform::Mesh* mesh : {&object->ChunkMesh(), &object->ChunkCollider()}) {
                buffers.push_back(mesh->Vertices().data());
                buffers.push_back(mesh->Colors32().data());
                buffers.push_back(mesh->Uvs(0).data());
                buffers.push_back(mesh->Uvs(1).data());
                for (int sub = 0; sub < mesh->SubMeshCount(); ++sub) buffers.push_back(mesh->Triangles(sub).data());
            }
        }
        return buffers;
    }
    static size_t Moved(const std::vector<const void*>& before, const std::vector<const void*>& after) {
        size_t moved = 0;
        for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) moved += before[i] != after[i] ? 1 : 0;
        return moved;
    }

private:
    platform::EngineOptions Options(platform::EngineOptions options) {
        folder_ = fs::temp_directory_path() / ("minigames-bench-mesh-" + std::to_string(::getpid()));
        options.persistentDataPath = folder_;
        return options;
    }

    void Run(platform::Routine routine) {
        const platform::Coroutine run = isle_->StartCoroutine(std::move(routine));
        while (engine_.Routines().IsRunning(run)) engine_.Step(1.0f / 60.0f);
    }

    fs::path folder_;
    platform::Engine engine_;
    logger::TbLogger logger_;  // no destinations
    IsleTerrainGenerator* isle_ = nullptr;
    std::vector<ChunkObject*> objects_;
};

// The highest solid or water cell of a column, or -1.
inline int TopFilled(World& world, int x, int z) {
    for (int y = world.WorldVisibleSizeY() - 1; y >= 0; --y) {
        const BlockType type = world.TypeAt(x, y, z);
        if (type == BlockType::Water || BlockTypes::Lookup(type).IsSolid()) return y;
    }
    return -1;
}

// Draws as the free-build world does: the software renderer on `threads`, the world bent by its
// curvature, no fog.
inline void DrawAsTheFreeBuildWorld(int threads) {
    platform::Engine::Current().Rendering().SetBackend(std::make_unique<platform::software::SoftwareRenderBackend>(threads));
    platform::Shader::SetGlobalFloat(ChunkShaders::kCurvature, 0.004f);
    platform::Shader::DisableKeyword(ChunkShaders::kFogOn);
    platform::Shader::EnableKeyword(ChunkShaders::kFogOff);
}

// The character's eye on the isle's shore, 2.6 above the ground at the middle of the world's width,
// z = 12 (unturned).
inline platform::GameObject& ShoreEye(World& world) {
    const int x = world.WorldVisibleSizeX() / 2;
    const int z = 12;
    platform::GameObject& eye = platform::GameObject::Create("Character eye");
    eye.GetTransform().SetPosition({x + 0.5f, TopFilled(world, x, z) + 2.6f, z + 0.5f});
    return eye;
}

// The free-build world's camera on the object: 60 degrees, a far clip of 300, the sky's colour.
inline platform::Camera& AddWorldCamera(platform::GameObject& eye) {
    platform::Camera& camera = eye.AddComponent<platform::Camera>();
    camera.fieldOfView = 60.0f;
    camera.farClipPlane = 300.0f;
    camera.clearFlags = platform::CameraClearFlags::SolidColor;
    camera.backgroundColor = platform::Color(0.0f, 0.682f, 1.0f, 1.0f);
    return camera;
}

}  // namespace bench
