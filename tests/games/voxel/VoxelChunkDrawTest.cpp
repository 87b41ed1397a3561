#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "VoxelColorSupport.h"
#include "VoxelRendererSupport.h"
#include "games/voxel/rendering/ChunkShaders.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/RenderSettings.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/software/SoftwareRenderBackend.h"

namespace games::voxel {
namespace {

using platform::Color;

constexpr int kWidth = 64;
constexpr int kHeight = 48;
const Color kSky{0.0f, 0.0f, 0.0f, 1.0f};
// Tile (0, 0), of every kind but grass, and tile (4, 0), grass's faces toward x and -z.
const Color kOrange{1.0f, 0.5f, 0.25f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

using testing::Near;

bool Reddish(Color color) { return color.r > 0.2f && color.g < 0.05f && color.b < 0.05f; }

// An 8 x 8 atlas of 4 x 4 texels a tile: orange at (0, 0), red at (4, 0), green elsewhere.
std::shared_ptr<platform::Texture2D> MakeAtlas() {
    auto atlas = std::make_shared<platform::Texture2D>("atlas", 32, 32);
    atlas->filterMode = platform::FilterMode::Point;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int tileX = x / 4, tileY = y / 4;
            const bool first = tileX == 0 && tileY == 0;
            const bool wall = tileX == 4 && tileY == 0;
            atlas->SetPixel(x, y, first ? kOrange : wall ? kRed : Color(0.2f, 0.6f, 0.2f, 1.0f));
        }
    }
    return atlas;
}

// The renderer catalogue's blocks drawn by the chunk materials on a 64 x 48 software screen.
class VoxelChunkDraw : public testing::RendererTest {
protected:
    VoxelChunkDraw() {
        engine().Device().screenWidth = kWidth;
        engine().Device().screenHeight = kHeight;
        engine().Rendering().SetBackend(std::make_unique<platform::software::SoftwareRenderBackend>(2));
        const std::shared_ptr<platform::Texture2D> atlas = MakeAtlas();
        data = std::make_shared<WorldData>();
        data->_worldId = "drawn";
        data->_blockBaseListAsset = blockList;
        data->_opaqueMaterialAsset = ChunkShaders::MakeOpaqueMaterial(atlas);
        data->_transparentMaterialAsset = ChunkShaders::MakeWaterMaterial(atlas);
        BaseWorldController::SetWorldData(data);
    }

    // Chunk `index` meshed into a new object at its place in the world.
    ChunkObject& Placed(World& world, Vector3i index) {
        ChunkObject& object = Meshed(world, index);
        object.GetTransform().SetPosition(glm::vec3(index.x, index.y, index.z) * 8.0f);
        return object;
    }

    // An orthographic camera above (x, z) looking down, 24 pixels a block: screen right is +x, up +z.
    static platform::Camera& TopCamera(float x, float z) {
        platform::GameObject& object = platform::GameObject::Create("Camera");
        object.GetTransform().SetPosition({x, 20.0f, z});
        object.GetTransform().SetRotation(glm::quat(glm::vec3(glm::radians(90.0f), 0.0f, 0.0f)));
        platform::Camera& camera = object.AddComponent<platform::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 1.0f;
        camera.clearFlags = platform::CameraClearFlags::SolidColor;
        camera.backgroundColor = kSky;
        return camera;
    }

    // A perspective camera at eye height 3 near the start of a long world, looking along +z.
    static platform::Camera& EyeCamera() {
        platform::GameObject& object = platform::GameObject::Create("Eye");
        object.GetTransform().SetPosition({4.0f, 3.0f, 1.0f});
        platform::Camera& camera = object.AddComponent<platform::Camera>();
        camera.fieldOfView = 60.0f;
        camera.farClipPlane = 300.0f;
        camera.clearFlags = platform::CameraClearFlags::SolidColor;
        camera.backgroundColor = kSky;
        return camera;
    }

    // 8 x 8 x 32 blocks lit 255: a stone floor and, at z 28, a grass wall 6 blocks high, its red face
    // toward the eye; one object per chunk.
    std::unique_ptr<World> Corridor() {
        auto world = AirWorld({1, 1, 4}, 255);
        Fill(*world, {0, 0, 0}, {8, 1, 32}, BlockType::Stone, 255);
        Fill(*world, {0, 1, 28}, {8, 7, 29}, BlockType::Grass, 255);
        for (int z = 0; z < 4; ++z) Placed(*world, {0, 0, z});
        return world;
    }

    const platform::Texture2D& Screen() { return *engine().Rendering().Screen(); }
    Color Pixel(int x, int y) { return Screen().GetPixel(x, y); }
    // The highest screen row of column 32 that shows the wall.
    std::optional<int> WallTop() {
        for (int y = kHeight - 1; y >= 0; --y) {
            if (Reddish(Pixel(kWidth / 2, y))) return y;
        }
        return std::nullopt;
    }

    std::shared_ptr<WorldData> data;
};

TEST_F(VoxelChunkDraw, TheTileTimesTheLightWithAnOutlineDarkerAtOpenEdges) {
    // Two dirt blocks side by side under air of light 153: their top faces are lit 0.6.
    auto world = AirWorld({1, 1, 1}, 153);
    Fill(*world, {3, 3, 3}, {5, 4, 4}, BlockType::Dirt, 153);
    Placed(*world, {0, 0, 0});
    TopCamera(4.0f, 3.5f);
    Step();
    const Color lit = kOrange * 0.6f;
    // Pixel column p shows x = 4 + (p + 0.5 - 32) / 24, row q shows z = 3.5 + (q + 0.5 - 24) / 24.
    EXPECT_TRUE(Near(Pixel(20, 23), lit)) << "the middle of a face";
    EXPECT_TRUE(Near(Pixel(32, 23), lit)) << "no line where the two faces meet";
    const float edgeShade = 1.0f - ChunkShaders::kDefaultOutlineDarkness * (1.0f - (0.5f / 24.0f) / ChunkShaders::kOutlineWidth);
    EXPECT_TRUE(Near(Pixel(8, 23), lit * edgeShade)) << "half a pixel inside the open edge at x = 3";
    EXPECT_TRUE(Near(Pixel(7, 23), kSky)) << "beside the block";
}

TEST_F(VoxelChunkDraw, CurvatureBendsFarVerticesDown) {
    auto world = Corridor();
    EyeCamera();
    platform::Shader::SetGlobalFloat(ChunkShaders::kCurvature, 0.0f);
    Step();
    const std::optional<int> flat = WallTop();
    const Color nearFloor = Pixel(kWidth / 2, 0);
    ASSERT_TRUE(flat.has_value());

    platform::Shader::SetGlobalFloat(ChunkShaders::kCurvature, 0.004f);
    Step();
    const std::optional<int> bent = WallTop();
    ASSERT_TRUE(bent.has_value());
    // 27 units away the wall drops about 0.004 x 27^2 = 2.9 units, some 5 rows.
    EXPECT_LE(*bent, *flat - 4);
    EXPECT_GE(*bent, *flat - 7);
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 0), nearFloor)) << "the floor under the eye hardly moves";
}

TEST_F(VoxelChunkDraw, FogTintsFarPixelsOnlyWithFogOn) {
    auto world = Corridor();
    EyeCamera();
    const Color fog{0.0f, 0.0f, 1.0f, 1.0f};
    platform::RenderSettings::SetFogColor(fog);
    platform::Shader::SetGlobalFloat(ChunkShaders::kFogNearClipPlane, 10.0f);
    platform::Shader::SetGlobalFloat(ChunkShaders::kFogDeltaClipPlane, 5.0f);
    Step();
    const int wallRow = WallTop().value_or(0) - 2;
    const Color nearFloor = Pixel(kWidth / 2, 0);
    ASSERT_TRUE(Reddish(Pixel(kWidth / 2, wallRow)));

    const struct {
        bool fogOn;
        Color wall;
    } cases[] = {{true, fog}, {false, kRed}};
    for (const auto& c : cases) {
        platform::Shader::DisableKeyword(c.fogOn ? ChunkShaders::kFogOff : ChunkShaders::kFogOn);
        platform::Shader::EnableKeyword(c.fogOn ? ChunkShaders::kFogOn : ChunkShaders::kFogOff);
        Step();
        EXPECT_TRUE(Near(Pixel(kWidth / 2, wallRow), c.wall)) << "27 units away, fog on: " << c.fogOn;
        EXPECT_TRUE(Near(Pixel(kWidth / 2, 0), nearFloor)) << "4 units away, fog on: " << c.fogOn;
    }
}

TEST_F(VoxelChunkDraw, WaterIsBlendedOverTheBlocksBehindIt) {
    // Water over a dirt block, seen from above: the water is nearer but drawn after the dirt.
    auto world = AirWorld({1, 1, 1}, 255);
    Fill(*world, {3, 3, 3}, {4, 4, 4}, BlockType::Dirt, 255);
    Fill(*world, {3, 4, 3}, {4, 5, 4}, BlockType::Water, 255);
    data->_transparentMaterialAsset->SetColor(Color(0.0f, 0.0f, 1.0f, 0.5f));
    ChunkObject& chunk = Placed(*world, {0, 0, 0});
    TopCamera(3.5f, 3.5f);
    Step();
    const auto* renderer = chunk.GetComponent<platform::MeshRenderer>();
    ASSERT_EQ(renderer->sharedMaterials.size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials[1]->RenderQueue(), platform::RenderQueue::Transparent);
    const Color water = kOrange * Color(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_TRUE(Near(Pixel(32, 24), kOrange * 0.5f + water * 0.5f));
}

TEST_F(VoxelChunkDraw, TheBendBringsAChunkAboveTheViewIntoItAndCullingSeesThat) {
    // A chunk 100 units ahead, lifted above the view: the bend lowers it by about 40 units.
    auto world = AirWorld({1, 1, 14}, 255);
    Fill(*world, {0, 0, 96}, {8, 8, 104}, BlockType::Grass, 255);
    ChunkObject& chunk = Placed(*world, {0, 0, 12});
    chunk.GetTransform().SetPosition({0.0f, 75.0f, 96.0f});
    EyeCamera();
    const auto* renderer = chunk.GetComponent<platform::MeshRenderer>();
    const struct {
        float curvature;
        bool drawn;
    } cases[] = {{0.0f, false}, {0.004f, true}};
    for (const auto& c : cases) {
        platform::Shader::SetGlobalFloat(ChunkShaders::kCurvature, c.curvature);
        Step();
        EXPECT_EQ(renderer->IsVisible(), c.drawn) << c.curvature;
        EXPECT_EQ(WallTop().has_value(), c.drawn) << c.curvature;
    }
}

// The numbered and colour blocks of a drawing, drawn by its number material: tile (1, 0) is a number
// tile whose left half is dark ink on light paper, tile (2, 0) the colour blocks' white.
TEST_F(VoxelChunkDraw, NumberedBlocksShowTheirNumberInAContrastingInkAndColourBlocksTheirColour) {
    const Color paper{0.9f, 0.9f, 0.9f, 1.0f};
    const Color black{0.0f, 0.0f, 0.0f, 1.0f};
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Color navy{0.1f, 0.1f, 0.6f, 1.0f};
    const Color green{0.2f, 0.8f, 0.4f, 1.0f};
    const std::shared_ptr<platform::Texture2D> atlas = data->_opaqueMaterialAsset->MainTexture();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            atlas->SetPixel(4 + x, y, x < 2 ? Color(0.1f, 0.1f, 0.1f, 1.0f) : paper);
            atlas->SetPixel(8 + x, y, white);
        }
    }
    auto drawing = std::make_shared<VoxelColoringColorNumberData>();
    drawing->_worldId = "drawing";
    drawing->_blockBaseListAsset = blockList;
    drawing->_opaqueMaterialAsset = data->_opaqueMaterialAsset;
    drawing->_transparentMaterialAsset = data->_transparentMaterialAsset;
    drawing->SetNumberMaterial(ChunkShaders::MakeNumberMaterial(atlas));
    drawing->_colorNumberConfiguration = {{1, navy}, {2, green}};
    for (auto& [type, definition] : blockList->_list) {
        const int value = static_cast<int>(type);
        if (value < Block::NumberedBlocksStart || value >= Block::ColorBlocksEnd) continue;
        auto tiled = testing::MakeDefinition("coloring", true);
        const glm::vec2 tile = value <= Block::NumberedBlocksEnd ? glm::vec2(0.125f, 0.0f) : glm::vec2(0.25f, 0.0f);
        tiled->_textureTopUV = tiled->_textureBottomUV = tiled->_textureSideUV = tiled->_textureUV = tile;
        definition = tiled;
    }
    catalogue->CreateBlockBaseList(*blockList);
    BaseWorldController::SetWorldData(drawing);
    ChunkObject::Clear();
    ChunkRenderer::SetColoringConfiguration(drawing);

    struct Case {
        const char* name;
        bool editor;
        BlockType numbered;
        BlockType painted;
        Color ink;    // the numbered block's digits
        Color sheet;  // its paper
        Color color;  // the colour block
    };
    const Case cases[] = {
        {"game: numbers on grey light", false, BlockType::One, BlockType::ColorTwo, black, paper, green},
        {"editor: numbers on their dark colour", true, BlockType::One, BlockType::ColorTwo, white, paper * navy, green},
        // No colour 16 in the drawing: white, for the numbered and the painted block.
        {"editor: a number without a colour", true, BlockType::Sixteen, BlockType::ColorSixteen, black, paper, white},
    };
    TopCamera(4.0f, 3.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkRenderer::SetIsVoxelColoring(!c.editor);
        ChunkRenderer::SetIsVoxelColoringEditor(c.editor);
        auto world = AirWorld({1, 1, 1}, 255);
        Fill(*world, {3, 3, 3}, {4, 4, 4}, c.numbered, 255);
        Fill(*world, {4, 3, 3}, {5, 4, 4}, c.painted, 255);
        ChunkObject& chunk = Placed(*world, {0, 0, 0});
        Step();
        const auto* renderer = chunk.GetComponent<platform::MeshRenderer>();
        ASSERT_EQ(renderer->sharedMaterials.size(), 3u);
        EXPECT_EQ(renderer->sharedMaterials[2]->GetShader()->Name(), ChunkShaders::kNumberName);
        // Columns 13 and 25 show x = 3.27 and 3.77 of the numbered block's top, column 44 the colour block.
        EXPECT_TRUE(Near(Pixel(13, 23), c.ink)) << "a digit";
        EXPECT_TRUE(Near(Pixel(25, 23), c.sheet)) << "the paper";
        EXPECT_TRUE(Near(Pixel(44, 23), c.color)) << "the colour block";
        platform::Object::Destroy(&chunk.GetGameObject());
    }
}

}  // namespace
}  // namespace games::voxel
