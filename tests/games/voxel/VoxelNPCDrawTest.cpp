/*
 * Draws sheep with the software renderer and reads pixels back to check the light on the model,
 * the blob shadow and the fog. The fixture installs the renderer and the chunk materials, after
 * which a test builds a floor, places sheep, adds a camera and steps frames until the light has
 * settled. The camera matters for more than the picture, because a model takes on the light of its
 * cell only once a camera has seen it. Pixels come from the screen as the latest frame left it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "VoxelColorSupport.h"
#include "VoxelNPCSupport.h"
#include "games/voxel/npc/NPCControler.h"
#include "games/voxel/npc/NPCFactory.h"
#include "games/voxel/npc/NPCPrefabs.h"
#include "games/voxel/rendering/ChunkShaders.h"
#include "games/voxel/world/NPCsData.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/RenderSettings.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/software/SoftwareRenderBackend.h"

namespace games::voxel::testing {
namespace {

using platform::Color;

constexpr int kWidth = 64;
constexpr int kHeight = 48;
const Color kSky{0.0f, 0.0f, 0.0f, 1.0f};
// The sheep's wool as its top faces show it.
const Color kWool{0.95f, 0.95f, 0.92f, 1.0f};

// A sheep on a white stone floor (chunks drawn without an atlas), seen from straight above by an
// orthographic camera on a 64 x 48 software screen, 16 pixels a unit: screen right is +x, up +z.
class VoxelNPCDraw : public NPCWorldTest {
protected:
    VoxelNPCDraw() {
        engine().Device().screenWidth = kWidth;
        engine().Device().screenHeight = kHeight;
        // The backend is in place before a test adds a camera, so the frames stepped later are
        // drawn in software and can be read back.
        engine().Rendering().SetBackend(std::make_unique<platform::software::SoftwareRenderBackend>(2));
        auto data = std::make_shared<WorldData>();
        data->_blockBaseListAsset = blockList;
        data->_opaqueMaterialAsset = ChunkShaders::MakeOpaqueMaterial(nullptr);
        data->_transparentMaterialAsset = ChunkShaders::MakeWaterMaterial(nullptr);
        BaseWorldController::SetWorldData(data);
        // Shader keywords are global, so the fog is switched off here in case an earlier test left
        // it on. The fog test turns it on for itself.
        platform::Shader::DisableKeyword(ChunkShaders::kFogOn);
        engine().ApplicationContainer().Bind<logger::TbLogger>().FromInstance(recording.logger);
        NPCPrefabs::Register(engine());
    }

    NPCControler& SheepAt(World& world, glm::vec3 position) {
        auto& factory = platform::GameObject::Create("NPCs").AddComponent<NPCFactory>();
        factory.Construct(recording.logger, engine().ApplicationContainer());
        auto list = std::make_shared<NPCsData>("Drawn");
        list->_npcs = {{NPCPrefabs::kSheep, position, 0.0f}};
        // No frame is stepped: the routine runs up to its first wait as soon as it is started, and
        // the sheep exists by then. The progress callback is left empty, which the factory
        // accepts.
        factory.StartCoroutine(factory.Create(world, list, 0.0f, 1.0f, {}));
        // Each call makes its own factory, so the search below it can find only the sheep just
        // made.
        return *factory.GetGameObject().GetComponentInChildren<NPCControler>();
    }

    static platform::Transform& TopCamera(float x, float z) {
        platform::GameObject& object = platform::GameObject::Create("Camera");
        object.GetTransform().SetPosition({x, 20.0f, z});
        // A quarter turn about x points the camera's forward axis, +z, straight down and leaves +z
        // as up on the screen.
        object.GetTransform().SetRotation(glm::quat(glm::vec3(glm::radians(90.0f), 0.0f, 0.0f)));
        platform::Camera& camera = object.AddComponent<platform::Camera>();
        camera.orthographic = true;
        // This is half the height of the view: 48 pixels over 3 units make 16 pixels a unit, and
        // the 64 pixel width shows 4 units.
        camera.orthographicSize = 1.5f;
        camera.clearFlags = platform::CameraClearFlags::SolidColor;
        camera.backgroundColor = kSky;
        return object.GetTransform();
    }

    Color Pixel(int x, int y) { return engine().Rendering().Screen()->GetPixel(x, y); }
};

TEST_F(VoxelNPCDraw, TheModelIsShadedByTheLightOfItsCellOnceACameraHasSeenIt) {
    auto world = GroundWorld({2, 1, 1}, 2);
    Fill(*world, {8, 2, 0}, {16, 8, 8}, BlockType::Air, Block::MinLight);
    NPCControler& lit = SheepAt(*world, {4.5f, 2.1f, 4.5f});
    NPCControler& dark = SheepAt(*world, {11.5f, 2.1f, 4.5f});
    platform::Transform& camera = TopCamera(4.5f, 4.5f);
    // The view is 4 units wide around x = 4.5, from 2.5 to 6.5, so the sheep at 11.5 stays out of
    // sight. In 200 frames the light of the seen one has ample time to settle.
    Step(200);
    EXPECT_TRUE(lit._renderer->IsVisible());
    EXPECT_FALSE(dark._renderer->IsVisible());
    EXPECT_NEAR(lit.CurrentLight(), 1.0f, 1e-3f);
    EXPECT_EQ(dark.CurrentLight(), 1.0f) << "not seen yet";
    // The wool's top face in the middle of the screen.
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), kWool));

    // The view now runs from x = 9.5 to 13.5 and takes in only the second sheep, which starts
    // easing from full light at this point.
    camera.SetPosition({11.5f, 20.0f, 4.5f});
    Step(200);
    EXPECT_TRUE(dark._renderer->IsVisible());
    EXPECT_NEAR(dark.CurrentLight(), 0.2f, 1e-3f);
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), kWool * 0.2f));
}

TEST_F(VoxelNPCDraw, TheBlobShadowDarkensTheFloorBesideTheBody) {
    auto world = GroundWorld({1, 1, 1}, 2);
    SheepAt(*world, {4.5f, 2.1f, 4.5f});
    TopCamera(4.5f, 4.5f);
    Step(30);
    // This corner pixel lies about 1.9 units to the side of the sheep and 1.4 along z, beyond body
    // and shadow. The white floor must come out unchanged there.
    const Color floor = Pixel(1, 1);
    EXPECT_TRUE(Near(floor, Color(1.0f))) << "the floor away from the sheep";
    // Half a unit right of its middle: past the wool (0.4 wide each side), on the shadow.
    const Color beside = Pixel(kWidth / 2 + 7, kHeight / 2);
    // The upper bound proves that there is a shadow at all, the lower one that it only dims the
    // floor. The near equal channels below show a grey shade without a tint.
    EXPECT_LT(beside.r, 0.9f);
    EXPECT_GT(beside.r, 0.4f) << "soft, never black";
    EXPECT_NEAR(beside.r, beside.g, 1e-2f);
    EXPECT_NEAR(beside.g, beside.b, 1e-2f);
}

TEST_F(VoxelNPCDraw, WithFogOnAFarSheepTakesTheFogColour) {
    auto world = GroundWorld({1, 1, 1}, 2);
    SheepAt(*world, {4.5f, 2.1f, 4.5f});
    TopCamera(4.5f, 4.5f);
    const Color fog{0.0f, 0.0f, 1.0f, 1.0f};
    platform::RenderSettings::SetFogColor(fog);
    // Fog begins 10 units away and is complete 5 units further on, at 15. The sheep's back is
    // about 17 units away, so nothing of the wool's own colour may remain.
    platform::Shader::SetGlobalFloat(ChunkShaders::kFogNearClipPlane, 10.0f);
    platform::Shader::SetGlobalFloat(ChunkShaders::kFogDeltaClipPlane, 5.0f);
    platform::Shader::EnableKeyword(ChunkShaders::kFogOn);
    Step(30);
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), fog)) << "17 units from the camera";
    // Switched off again for the tests that follow. The check above is an EXPECT, which lets the
    // test run on to this line even when it fails.
    platform::Shader::DisableKeyword(ChunkShaders::kFogOn);
}

}  // namespace
}  // namespace games::voxel::testing
