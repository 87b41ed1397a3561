/*
 * Tests the body shared by the animals, and the factory that makes them, using the shipped prefabs
 * over a small stone world. The fixture runs the factory's coroutine to its end and hands the test
 * a finished NPC, whose behaviours, falling, shading, shadow and sound are then followed frame by
 * frame. Being seen matters throughout: the fall trigger and the shading advance only in frames
 * where the model counts as visible, and a test has to grant that itself. Frames last a sixtieth
 * of a second, so half a second is 30 of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VoxelNPCSupport.h"
#include "games/voxel/npc/BlobShadow.h"
#include "games/voxel/npc/Idle.h"
#include "games/voxel/npc/NPCAnimations.h"
#include "games/voxel/npc/NPCControler.h"
#include "games/voxel/npc/NPCFactory.h"
#include "games/voxel/npc/NPCPrefabs.h"
#include "games/voxel/rendering/NPCShaders.h"
#include "games/voxel/world/NPCsData.h"
#include "platform/di/Container.h"
#include "platform/physics/BoxCollider.h"

namespace games::voxel::testing {
namespace {

// The shipped animal prefabs, made by a factory over a small world of stone up to y = 2 with real chunk
// colliders.
class VoxelNPCControler : public NPCWorldTest {
protected:
    VoxelNPCControler() {
        engine().ApplicationContainer().Bind<logger::TbLogger>().FromInstance(recording.logger);
        NPCPrefabs::Register(engine());
        factory = &platform::GameObject::Create("NPCs").AddComponent<NPCFactory>();
        factory->Construct(recording.logger, engine().ApplicationContainer());
    }

    // Runs the factory over the list to its end; the progress it reported.
    std::vector<float> Create(World& world, std::shared_ptr<const NPCsData> npcs) {
        std::vector<float> progress;
        const platform::Coroutine run =
            factory->StartCoroutine(factory->Create(world, std::move(npcs), 0.75f, 0.25f, [&](float value) { progress.push_back(value); }));
        EXPECT_TRUE(engine().Routines().IsRunning(run)) << "it waits one frame";
        Step();
        EXPECT_FALSE(engine().Routines().IsRunning(run));
        return progress;
    }

    // Fills the list directly, without the JSON reader, so that a test can name a prefab that does
    // not exist.
    static std::shared_ptr<NPCsData> List(std::vector<NPCTemplate> npcs) {
        auto list = std::make_shared<NPCsData>("TestNPCs");
        list->_npcs = std::move(npcs);
        return list;
    }

    // One sheep made by the factory at `position`.
    NPCControler& Sheep(World& world, glm::vec3 position) {
        Create(world, List({{NPCPrefabs::kSheep, position, 0.0f}}));
        // The factory adds its NPCs as children in order, so the last child is the one just made,
        // even after earlier calls. The prefab must be one that can be made, as the result is
        // dereferenced without a check.
        const size_t count = factory->GetTransform().ChildCount();
        return *factory->GetTransform().GetChild(count - 1).GetGameObject().GetComponent<NPCControler>();
    }

    // Frames in which a camera is taken to have seen the NPC's model in the frame before.
    static void Seen(NPCControler& npc) { npc._renderer->SetVisible(true); }
    // Visibility is granted again before each frame because it does not last: after plain steps
    // the model counts as unseen once more, which other tests here rely on.
    void StepSeen(NPCControler& npc, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Seen(npc);
            Step();
        }
    }

    // Owned by its game object; this is only a pointer to it.
    NPCFactory* factory = nullptr;
};

TEST_F(VoxelNPCControler, TheFactoryMakesEachNPCAtItsStartAndReportsItsProgress) {
    auto world = GroundWorld({2, 1, 2}, 2);
    // The unknown prefab stands between two good ones to show that a failed entry is logged and
    // passed over: the chicken after it is still made, as the second child.
    const std::vector<float> progress = Create(*world, List({{NPCPrefabs::kSheep, {4.5f, 2.1f, 4.5f}, 90.0f},
                                                             {"Voxel/NPCs/Dragon", {8.5f, 2.1f, 8.5f}, 0.0f},
                                                             {NPCPrefabs::kChicken, {12.5f, 2.1f, 12.5f}, 0.0f}}));
    EXPECT_EQ(progress, (std::vector<float>{0.75f, 1.0f}));
    const auto entries = recording.destination->Entries();
    // Only the first two entries are fixed. Making the NPCs may log more after them.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, logger::Level::Info);
    EXPECT_EQ(entries[0].msg, "[Voxel] Creating NPCs : TestNPCs");
    EXPECT_EQ(entries[1].level, logger::Level::Error);
    EXPECT_NE(entries[1].msg.find("'Voxel/NPCs/Dragon' cannot be made"), std::string::npos) << entries[1].msg;

    ASSERT_EQ(factory->GetTransform().ChildCount(), 2u);
    const struct {
        const char* name;
        glm::vec3 start;
    } made[] = {{NPCPrefabs::kSheep, {4.5f, 2.1f, 4.5f}}, {NPCPrefabs::kChicken, {12.5f, 2.1f, 12.5f}}};
    for (size_t i = 0; i < 2; ++i) {
        platform::GameObject& npc = factory->GetTransform().GetChild(i).GetGameObject();
        EXPECT_EQ(npc.Name(), made[i].name);
        NPCControler* body = npc.GetComponent<NPCControler>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetInitialPosition(), made[i].start);
        // Standing idle first, every other behaviour off.
        ASSERT_NE(body->CurrentBehaviour(), nullptr);
        EXPECT_EQ(body->CurrentBehaviour(), body->_defaultBehaviour.Get());
        for (const auto& behaviour : body->_npcBehaviours) EXPECT_EQ(behaviour->Enabled(), behaviour == body->_defaultBehaviour);
        EXPECT_EQ(body->GetCurrentAnimation(), NPCAnimations::kIdle);
        // The start is 0.1 above the ground at y = 2 and one frame has passed, so the body may
        // have dropped a little. The stored initial position above must match exactly.
        EXPECT_NEAR(glm::distance(npc.GetTransform().Position(), made[i].start), 0.0f, 0.2f);
    }
}

TEST_F(VoxelNPCControler, AnEmptyListMakesNoNPCsAndStillReportsItsProgress) {
    auto world = GroundWorld({1, 1, 1}, 2);
    // The progress does not depend on the number of NPCs: with none to make, the same two values
    // arrive.
    EXPECT_EQ(Create(*world, List({})), (std::vector<float>{0.75f, 1.0f}));
    EXPECT_EQ(factory->GetTransform().ChildCount(), 0u);
    const auto entries = recording.destination->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].msg, "[Voxel] Creating NPCs : TestNPCs");
}

TEST_F(VoxelNPCControler, AFinishedBehaviourDrawnAgainStartsAgain) {
    auto world = GroundWorld({2, 1, 2}, 2);
    NPCControler& sheep = Sheep(*world, {8.5f, 2.1f, 8.5f});
    auto* idle = dynamic_cast<Idle*>(sheep._defaultBehaviour.Get());
    ASSERT_NE(idle, nullptr);
    // With a single behaviour to draw from, the next draw must pick the one that has just
    // finished.
    sheep._npcBehaviours = {idle};
    idle->_minDuration = idle->_maxDuration = 0.5f;
    // Idle was enabled when the sheep was made, with the old duration. Switching it off and on
    // starts it afresh with the half second set above.
    idle->SetEnabled(false);
    idle->SetEnabled(true);
    // The walk trigger serves as a marker. Only a new run of Idle's enable step replaces it, so
    // reading the idle animation after 32 frames proves the restart, which keeping the behaviour
    // merely enabled would not.
    sheep.PlayAnimation(NPCAnimations::kWalk);
    Step(32);
    EXPECT_EQ(sheep.CurrentBehaviour(), idle);
    EXPECT_TRUE(idle->Enabled());
    EXPECT_EQ(sheep.GetCurrentAnimation(), NPCAnimations::kIdle) << "its enable step ran again";
}

TEST_F(VoxelNPCControler, TheFallTriggerComesOnlyAfterHalfASecondInTheAirAndLandingReplaysTheBehaviour) {
    auto world = GroundWorld({2, 1, 2}, 2);
    // The sheep starts 6 units above the ground, high enough to be still in the air when the half
    // second is over.
    NPCControler& sheep = Sheep(*world, {8.5f, 8.0f, 8.5f});
    // After 29 seen frames the time in the air is just short of the limit, and three more carry it
    // past. The 90 frames that follow are enough for the landing, where the idle animation takes
    // the place of the fall.
    StepSeen(sheep, 29);
    EXPECT_EQ(sheep.GetCurrentAnimation(), NPCAnimations::kIdle);
    StepSeen(sheep, 3);
    EXPECT_EQ(sheep.GetCurrentAnimation(), NPCAnimations::kFall);
    EXPECT_FALSE(sheep._characterController->IsGrounded());
    StepSeen(sheep, 90);
    EXPECT_TRUE(sheep._characterController->IsGrounded());
    EXPECT_EQ(sheep.GetCurrentAnimation(), NPCAnimations::kIdle);
    EXPECT_EQ(sheep._animator->GetCurrentAnimatorStateInfo(0).IsName(NPCAnimations::kIdle), true);
}

TEST_F(VoxelNPCControler, AnUnseenNPCNeverGetsTheFallTrigger) {
    auto world = GroundWorld({2, 1, 2}, 2);
    NPCControler& sheep = Sheep(*world, {8.5f, 8.0f, 8.5f});
    // The same drop as in the test before, for a full second, twice the time the trigger needs.
    // Being unseen is the only difference.
    Step(60);
    EXPECT_EQ(sheep.GetCurrentAnimation(), NPCAnimations::kIdle);
}

TEST_F(VoxelNPCControler, AnNPCAtMinusOneStaysAndOneBelowItIsDestroyed) {
    const struct {
        float height;
        bool kept;
    } cases[] = {{-1.0f, true}, {-1.001f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // Not given a world, it runs no behaviour: nothing moves it.
        NPCControler& npc = engine().ApplicationContainer().InstantiatePrefabForComponent<NPCControler>(NPCPrefabs::kPig, nullptr);
        // The limit itself is kept: only a height below -1 destroys the NPC. The height is given
        // through the initial position, not the transform, and has to take effect within the three
        // frames.
        npc._initialPosition = {3.0f, c.height, 3.0f};
        // This reference turns false once its object is destroyed, where a plain C++ reference
        // could no longer be used.
        const platform::Ref<NPCControler> kept(&npc);
        Step(3);
        EXPECT_EQ(static_cast<bool>(kept), c.kept);
        if (kept) platform::Object::DestroyImmediate(&kept->GetGameObject());
    }
}

TEST_F(VoxelNPCControler, ShadingEasesTowardTheLightOfTheCellItStandsInWhileSeen) {
    auto world = GroundWorld({2, 1, 1}, 2);
    // Dark air over the right half.
    Fill(*world, {8, 2, 0}, {16, 8, 8}, BlockType::Air, Block::MinLight);
    NPCControler& sheep = Sheep(*world, {12.5f, 2.1f, 4.5f});
    const auto shadowAlpha = [&] { return sheep._blobShadow->_material->GetFloat(BlobShadow::kAlpha); };
    const auto modelLight = [&] { return sheep._renderer->SharedMaterial()->GetFloat(NPCShaders::kAmbientLight); };
    // Light closes the gap to its target at a rate of 4 a second, which is 1/15 of what remains in
    // a frame of 1/60 second.
    constexpr float kStep = 4.0f / 60.0f;

    StepSeen(sheep, 1);
    // The first seen frame goes from full light 1 toward 0.2: 1 - 0.8 / 15 = 0.9467. The shadow's
    // alpha is half the light, so 0.4733. The frame stepped while the sheep was made does not
    // count, since it was unseen.
    float expected = 1.0f + (0.2f - 1.0f) * kStep;
    EXPECT_NEAR(sheep.CurrentLight(), expected, 1e-5f);
    EXPECT_NEAR(modelLight(), expected, 1e-5f);
    EXPECT_NEAR(shadowAlpha(), expected * 0.5f, 1e-5f);
    // After 240 frames the remaining gap has shrunk by (14/15) to the power 240, far below the
    // tolerance.
    StepSeen(sheep, 240);
    EXPECT_NEAR(sheep.CurrentLight(), 0.2f, 1e-3f);

    // Into the light, unseen: the shading stays as it was.
    sheep.GetTransform().SetPosition({4.5f, 2.1f, 4.5f});
    const float dark = sheep.CurrentLight();
    Step(30);
    EXPECT_EQ(sheep.CurrentLight(), dark);
    EXPECT_EQ(modelLight(), dark);

    StepSeen(sheep, 1);
    // The easing resumes from the stored value and does not jump to the new light: from about 0.2
    // it rises to 0.2 + 0.8 / 15 = 0.2533 in one frame.
    expected = dark + (1.0f - dark) * kStep;
    EXPECT_NEAR(sheep.CurrentLight(), expected, 1e-5f);
    StepSeen(sheep, 240);
    EXPECT_NEAR(sheep.CurrentLight(), 1.0f, 1e-3f);
    EXPECT_NEAR(shadowAlpha(), 0.5f, 1e-3f);
}

TEST_F(VoxelNPCControler, ABlobShadowShrinksWithTheDropBelowItAndHidesPastTwentyUnits) {
    auto world = GroundWorld({1, 1, 1}, 2);
    // The scale is 1 divided by the drop, held at 1 for drops up to one unit: 4 units give 0.25. A
    // scale of 0 stands for hidden, past 20 units.
    const struct {
        float height;  // above the ground
        float scale;
    } cases[] = {{0.5f, 1.0f}, {1.0f, 1.0f}, {4.0f, 0.25f}, {19.5f, 1.0f / 19.5f}, {20.5f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        platform::GameObject& caster = platform::GameObject::Create("BlobShadow");
        caster.GetTransform().SetPosition({4.0f, 2.0f + c.height, 4.0f});
        // The disc is no child of the caster, so its local scale is also its scale in the world,
        // and it has to be destroyed separately below.
        platform::GameObject& disc = platform::GameObject::Create("Disc");
        auto& shadow = caster.AddComponent<BlobShadow>();
        shadow._model = &disc.GetTransform();
        Step();
        EXPECT_NEAR(disc.GetTransform().LocalScale().x, c.scale, 1e-4f);
        EXPECT_EQ(disc.GetTransform().LocalScale().x, disc.GetTransform().LocalScale().z);
        // The ground is at y = 2 and the disc floats 0.15 above it, whatever the caster's height.
        // A hidden disc has no position worth checking.
        if (c.scale > 0.0f) EXPECT_NEAR(disc.GetTransform().Position().y, 2.15f, 1e-4f);
        platform::Object::DestroyImmediate(&caster);
        platform::Object::DestroyImmediate(&disc);
    }
}

TEST_F(VoxelNPCControler, AnNPCWithoutASoundSourceSaysSoInsteadOfPlaying) {
    auto world = GroundWorld({1, 1, 1}, 2);
    NPCControler& sheep = Sheep(*world, {4.5f, 2.1f, 4.5f});
    const auto clip = platform::AudioClip::Create("Baa", 10, 1, 8000);
    sheep.PlaySound(clip);
    EXPECT_EQ(sheep._audioSource->Clip(), clip);
    // A blend of 1 makes the sound fully positional, so the two distances decide how it fades.
    EXPECT_EQ(sheep._audioSource->spatialBlend, 1.0f);
    EXPECT_EQ(sheep._audioSource->minDistance, 5.0f);
    EXPECT_EQ(sheep._audioSource->maxDistance, 20.0f);
    platform::Object::DestroyImmediate(sheep._audioSource.Get());
    sheep.PlaySound(clip);
    const auto entries = recording.destination->Entries();
    ASSERT_FALSE(entries.empty());
    // The last entry is the one to look at, because the factory has already logged while making
    // the sheep.
    EXPECT_EQ(entries.back().level, logger::Level::Warning);
    EXPECT_EQ(entries.back().msg, "[" + sheep.GetGameObject().Name() + "] This object is trying to play an audio without a AudioSource!");
}

}  // namespace
}  // namespace games::voxel::testing
