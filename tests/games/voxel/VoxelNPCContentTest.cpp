/*
 * Checks the shipped voxel content as the game loads it: where the free build world places its
 * animals, how the animal prefabs are built and animated, and which NPC lists the reader refuses.
 * The placement test generates the real terrain with its props and then looks at the blocks around
 * each start position. The prefab test makes each animal through the application container, which
 * needs the logger bound beforehand. The reader test needs no world and works on short JSON texts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "VoxelContentSupport.h"
#include "games/voxel/content/NPCListReader.h"
#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/npc/NPCAnimations.h"
#include "games/voxel/npc/NPCControler.h"
#include "games/voxel/npc/NPCPrefabs.h"
#include "games/voxel/rendering/NPCShaders.h"
#include "games/voxel/terrain/TerrainGenerator.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/BlockTypes.h"
#include "games/voxel/world/World.h"
#include "platform/di/Container.h"
#include "support/RecordingLogger.h"

namespace games::voxel {
namespace {

// The shipped content, its prefabs injected from the application container.
class VoxelNPCContent : public testing::PackedVoxelContentTest {
protected:
    // The binding is made before a test body runs, so the container can inject this recording
    // logger into the prefabs it makes.
    VoxelNPCContent() { engine().ApplicationContainer().Bind<logger::TbLogger>().FromInstance(recording.logger); }
    // The world data is static and would otherwise outlive the test that set it.
    ~VoxelNPCContent() override { BaseWorldController::SetWorldData(nullptr); }

    // Steps frames until the routine has ended, so that code after the call sees its complete
    // result. A routine that never ends would keep this loop going.
    void Run(platform::Component& owner, platform::Routine routine) {
        const platform::Coroutine run = owner.StartCoroutine(std::move(routine));
        while (engine().Routines().IsRunning(run)) Step();
    }

    platform::testing::RecordingLogger recording;
};

// Blocks that leave room for an animal's body. Water is not among them, so a caller that wants
// solid ground has to rule it out separately.
bool Open(BlockType type) { return type == BlockType::Air || type == BlockType::Height; }

TEST_F(VoxelNPCContent, TheFreeBuildAnimalsStartOnTheIslesLand) {
    const auto worlds = VoxelContent::Worlds();
    ASSERT_TRUE(worlds);
    const VoxelWorldList::Entry& freeBuild = worlds->worlds[0];
    ASSERT_TRUE(freeBuild.worldData->HasNPCs());
    const NPCsData& npcs = *freeBuild.worldData->NPCs();
    EXPECT_EQ(npcs.Name(), "FreeBuildNPCs");
    std::set<std::string> kinds;
    for (const NPCTemplate& npc : npcs.NPCs()) kinds.insert(npc.prefab);
    EXPECT_EQ(kinds, (std::set<std::string>{NPCPrefabs::kSheep, NPCPrefabs::kPig, NPCPrefabs::kChicken}));

    // The steps build on one another: the world data is set first, the block catalogue is filled
    // from it, the terrain is generated, and the props are drawn on top. Drawing the props before
    // the check matters, as one of them could fill a cell in which an animal starts.
    BaseWorldController::SetWorldData(freeBuild.worldData);
    auto& catalogue = platform::GameObject::Create("BlockTypes").AddComponent<BlockTypes>();
    catalogue.Construct(recording.logger);
    catalogue.CreateBlockBaseList(*freeBuild.worldData->BlockBaseListAsset());
    TerrainGenerator& generator = freeBuild.terrain->AddGenerator(platform::GameObject::Create("Terrain"));
    generator.Construct(recording.logger);
    World world("FreeBuild", nullptr, {24, 4, 24}, recording.logger);
    Run(generator, generator.CreateWorldFromSeed(world));
    Run(generator, generator.DrawProps(world));
    for (const NPCTemplate& npc : npcs.NPCs()) {
        SCOPED_TRACE(npc.prefab + " at " + std::to_string(npc.position.x) + ", " + std::to_string(npc.position.z));
        // The cell holding the feet comes from rounding down. A start at y = 5.1, for instance,
        // has its feet in cell 5, its ground in cell 4 and its head room in cell 6, and lies 0.1
        // above the ground.
        const int x = static_cast<int>(std::floor(npc.position.x));
        const int y = static_cast<int>(std::floor(npc.position.y));
        const int z = static_cast<int>(std::floor(npc.position.z));
        const BlockType ground = world.TypeAt(x, y - 1, z);
        EXPECT_TRUE(!Open(ground) && ground != BlockType::Water) << static_cast<int>(ground);
        EXPECT_TRUE(Open(world.TypeAt(x, y, z)) && Open(world.TypeAt(x, y + 1, z)));
        EXPECT_LT(npc.position.y - static_cast<float>(y), 0.5f) << "just above the ground";
    }
}

TEST_F(VoxelNPCContent, EachAnimalIsASkinnedModelOnBonesThatItsTriggersAnimate) {
    for (const char* prefab : {NPCPrefabs::kSheep, NPCPrefabs::kPig, NPCPrefabs::kChicken}) {
        SCOPED_TRACE(prefab);
        NPCControler& npc = engine().ApplicationContainer().InstantiatePrefabForComponent<NPCControler>(prefab, nullptr);
        const platform::SkinnedMeshRenderer& renderer = *npc._renderer;
        ASSERT_TRUE(renderer.sharedMesh);
        // Skinning pairs these lists by index: one bind pose for each bone and one set of weights
        // for each vertex. A list of another length would leave bones or vertices without their
        // partner.
        EXPECT_EQ(renderer.sharedMesh->Bindposes().size(), renderer.bones.size());
        EXPECT_EQ(renderer.sharedMesh->BoneWeights().size(), renderer.sharedMesh->Vertices().size());
        EXPECT_GE(renderer.bones.size(), 4u);
        EXPECT_EQ(renderer.SharedMaterial()->GetShader()->Name(), NPCShaders::kModelName);
        EXPECT_EQ(npc._blobShadow->_material->GetShader()->Name(), NPCShaders::kBlobShadowName);
        EXPECT_TRUE(npc._audioSource);

        // Walking swings the legs (the bones after the body and the head); standing brings them back.
        const platform::Transform& leg = *renderer.bones[2];
        // One frame before any trigger gives the rest pose with which the later swing is compared.
        Step();
        EXPECT_NEAR(leg.LocalEulerAngles().x, 0.0f, 1e-3f);
        npc.PlayAnimation(NPCAnimations::kWalk);
        Step(12);
        EXPECT_TRUE(npc._animator->GetCurrentAnimatorStateInfo(0).IsName(NPCAnimations::kWalk));
        // This is the x part of a quaternion, the sine of half the angle, so 0.05 stands for a
        // swing of about 5.7 degrees. The absolute value accepts a leg swinging forward or back.
        EXPECT_GT(std::abs(leg.LocalRotation().x), 0.05f);
        npc.PlayAnimation(NPCAnimations::kIdle);
        Step(2);
        EXPECT_TRUE(npc._animator->GetCurrentAnimatorStateInfo(0).IsName(NPCAnimations::kIdle));
        EXPECT_NEAR(leg.LocalRotation().x, 0.0f, 1e-3f);
        platform::Object::DestroyImmediate(&npc.GetGameObject());
    }
}

TEST_F(VoxelNPCContent, AnNPCListWithAFaultIsRefusedNamingTheEntry) {
    // The message is only searched for as a part of the whole error text. Entries are counted from
    // 0, so the position with two numbers in the second entry must be reported as NPC 1. The yaw
    // of 1e300 is valid JSON but far beyond the largest float, about 3.4e38, and is refused
    // instead of becoming infinite.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"npcs": []})", "name"},
        {R"({"name": "", "npcs": []})", "name is empty"},
        {R"({"name": "A", "npcs": {}})", "'npcs' is not a list"},
        {R"({"name": "A", "npcs": [{"position": [1, 2, 3]}]})", "NPC 0"},
        {R"({"name": "A", "npcs": [{"prefab": "", "position": [1, 2, 3]}]})", "the prefab is empty"},
        {R"({"name": "A", "npcs": [{"prefab": "P", "position": [1, 2, 3]}, {"prefab": "P", "position": [1, 2]}]})", "NPC 1"},
        {R"({"name": "A", "npcs": [{"prefab": "P", "position": [1, "2", 3]}]})", "NPC 0"},
        {R"({"name": "A", "npcs": [{"prefab": "P", "position": [1, 2, 3], "yaw": 1e300}]})", "NPC 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            NPCListReader::Read(platform::ParseJson(c.json));
            // Reached only if the reader returned without throwing. An exception of another type
            // is not caught here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const platform::JsonError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // The accepted list leaves out the yaw, which shows that it is optional and falls back to 0,
    // while the name, prefab and position are required.
    const auto list = NPCListReader::Read(platform::ParseJson(R"({"name": "A", "npcs": [{"prefab": "P", "position": [1, 2.5, 3]}]})"));
    ASSERT_EQ(list->NPCs().size(), 1u);
    EXPECT_EQ(list->NPCs()[0].prefab, "P");
    EXPECT_EQ(list->NPCs()[0].position, glm::vec3(1.0f, 2.5f, 3.0f));
    EXPECT_EQ(list->NPCs()[0].yaw, 0.0f);
}

}  // namespace
}  // namespace games::voxel
