/*
 * Checks an object pool, the timed component that sends its objects back, and the block particles
 * spawned through the pool. The fixture registers small prefabs and creates one injected pool;
 * StartWith gives it its descriptions and runs the frames it needs to go live. The tests then take
 * objects out, return or destroy them and read names, parents and log lines to see which slot was
 * used. Frame counts matter throughout, since pools fill over several frames, a refusal lasts a
 * number of frames and effects end by time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/voxel/runtime/AutoDestroy.h"
#include "games/voxel/runtime/DynamicObjectPool.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/Block.h"
#include "games/voxel/world/BlockBase.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/scenes/ObjectBuilder.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace games::voxel {
namespace {

using platform::GameObject;

class VoxelPool : public platform::testing::EngineTest {
protected:
    VoxelPool() {
        // The scale of 2 differs from the pool object's 4, so a test can see whether parenting to
        // the pool altered an instance's own scale.
        engine().Prefabs().Register("Spark", [](GameObject& root) { root.GetTransform().SetLocalScale(glm::vec3(2.0f)); });
        engine().Prefabs().Register("Effect", [](GameObject& root) {
            auto& effect = root.AddComponent<AutoDestroy>();
            effect._time = 0.5f;
            effect._returnToPool = true;
        });
        // Leaves the return flag unset, so its object is destroyed when its time is up.
        engine().Prefabs().Register("Flash", [](GameObject& root) { root.AddComponent<AutoDestroy>()._time = 0.5f; });
        // Particles of its own and of a child, none playing by itself.
        engine().Prefabs().Register("Sparks", [](GameObject& root) {
            root.AddComponent<platform::ParticleSystem>().playOnAwake = false;
            root.AddChild("Glow").AddComponent<platform::ParticleSystem>().playOnAwake = false;
            auto& effect = root.AddComponent<AutoDestroy>();
            effect._time = 0.5f;
            effect._returnToPool = true;
        });
        GameObject& object = GameObject::Create("Pool");
        object.GetTransform().SetLocalScale(glm::vec3(4.0f));
        pool = &object.AddComponent<DynamicObjectPool>();
        // Construct comes before the first step, so the pool has its logger and container when it
        // starts.
        pool->Construct(recording.logger, engine().ApplicationContainer());
    }

    // The scene's pools are live one frame after the pool's start.
    void StartWith(std::vector<PoolDescription> pools) {
        // Set before any step, because the pool reads the list after it starts. Two steps make up
        // to five instances ready; a longer list needs further frames.
        pool->pools = std::move(pools);
        Step(2);
    }

    // Matches a whole line logged at any time since the last Clear, so a test that asks repeatedly
    // has to clear the log in between.
    bool Denied(const std::string& name) const {
        return recording.destination->LoggedExactly(logger::Level::Warning, "[Voxel] Pool Obj Denied: " + name);
    }

    platform::testing::RecordingLogger recording;
    DynamicObjectPool* pool = nullptr;
};

TEST_F(VoxelPool, IsTheSceneInstanceWhileItLives) {
    EXPECT_EQ(DynamicObjectPool::Instance(), pool);
    platform::Object::Destroy(&pool->GetGameObject());
    // Destruction takes effect with the frame, so the instance is checked after a step.
    Step();
    EXPECT_EQ(DynamicObjectPool::Instance(), nullptr);
}

TEST_F(VoxelPool, ANewTemplateGetsAPoolOfOneThatGrowsWhileItsInstancesAreInUse) {
    StartWith({});
    GameObject* first = pool->Create("Spark", glm::vec3(1, 2, 3));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    // The suffix is the slot's index in four digits, which is how the tests recognise a slot.
    EXPECT_EQ(first->Name(), "Spark(Clone) 0000");
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(first->GetTransform().Parent(), &pool->GetTransform());
    EXPECT_EQ(first->GetTransform().LocalScale(), glm::vec3(2.0f));  // the template's own scale
    ASSERT_EQ(pool->PoolList().size(), 1u);
    const PoolDescription& sparks = *pool->PoolList().front();
    EXPECT_TRUE(sparks.Growable);
    EXPECT_EQ(sparks.poolSize, 1);

    GameObject* second = pool->Create("Spark");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Name(), "Spark(Clone) 0001");
    // Without a position the object is placed at the origin.
    EXPECT_EQ(second->GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(sparks.poolSize, 2);
    EXPECT_EQ(pool->PoolList().size(), 1u);

    // A returned instance is handed out again before the pool grows.
    pool->ReturnObject(*first);
    EXPECT_EQ(pool->Create("Spark"), first);
    EXPECT_EQ(sparks.poolSize, 2);
}

TEST_F(VoxelPool, AnExhaustedPoolThatMayNotGrowRefusesFor30Frames) {
    StartWith({PoolDescription("Spark", 3, false)});
    std::vector<GameObject*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(pool->Create("Spark"));
    for (GameObject* instance : taken) ASSERT_NE(instance, nullptr);

    // All three instances are out. This first refusal closes the pool without the denial line;
    // calls during the closed time log it.
    EXPECT_EQ(pool->Create("Spark"), nullptr);  // the refusal that closes the pool
    EXPECT_FALSE(Denied("Spark"));
    // Returned after the pool has closed, so the refusals that follow come from the waiting time
    // and not from a lack of instances.
    pool->ReturnObject(*taken[0]);

    // Frames after the refusal: closed (and logged) for 30 of the pool's frames, even with a free instance.
    struct Case {
        int frame;
        bool handedOut;
    };
    int at = 0;
    for (const Case c : {Case{0, false}, Case{1, false}, Case{29, false}, Case{30, true}}) {
        // The cases hold absolute frames, so only the difference is stepped: 0, 1, 28 and 1. The
        // pool is still closed at frame 29 and open at frame 30.
        Step(c.frame - at);
        at = c.frame;
        // Without this, a denial from an earlier case would satisfy the check.
        recording.destination->Clear();
        GameObject* instance = pool->CreateByName("Spark");
        EXPECT_EQ(instance != nullptr, c.handedOut) << "frame " << c.frame;
        EXPECT_EQ(Denied("Spark"), !c.handedOut) << "frame " << c.frame;
        if (instance) {
            EXPECT_EQ(instance, taken[0]);
        }
    }
    EXPECT_EQ(pool->PoolList().front()->poolSize, 3);
}

TEST_F(VoxelPool, HandsOutTheFirstFreeInstanceAfterTheLastOneHandedOut) {
    StartWith({PoolDescription("Spark", 3, false)});
    GameObject* a = pool->Create("Spark");
    GameObject* b = pool->Create("Spark");
    pool->ReturnObject(*a);
    // The search goes on from the last slot handed out. Slots 0 and 1 were taken and 0 came back,
    // so slot 2 is next, and only then does it wrap round to 0.
    GameObject* c = pool->Create("Spark");
    EXPECT_EQ(c->Name(), "Spark(Clone) 0002");  // not the returned first one
    EXPECT_EQ(pool->Create("Spark"), a);        // wraps round to it
    EXPECT_NE(b, c);
}

TEST_F(VoxelPool, ScenePoolsFillInOrderFiveInstancesAFrame) {
    pool->pools = {PoolDescription("Spark", 12, false)};
    Step();  // Start: the list comes one frame later
    EXPECT_TRUE(pool->PoolList().empty());
    Step();
    const PoolDescription& sparks = *pool->PoolList().front();
    // Counts the slots that hold an object rather than the size of the list, which need not show
    // how far the filling has come.
    const auto made = [&] {
        return std::count_if(sparks.Pool().begin(), sparks.Pool().end(), [](const auto& slot) { return bool(slot); });
    };
    // Twelve instances at five a frame come as 5, 10 and 12, the last frame making only the two
    // that remain.
    EXPECT_EQ(made(), 5);
    Step();
    EXPECT_EQ(made(), 10);
    Step();
    ASSERT_EQ(made(), 12);
    for (int i = 0; i < 12; ++i) {
        GameObject* instance = sparks.Pool()[i].Get();
        // Pads the index to four digits: slot 9 is "0009" and slot 10 is "0010".
        EXPECT_EQ(instance->Name(), "Spark(Clone) " + std::string(i < 10 ? "000" : "00") + std::to_string(i));
        EXPECT_FALSE(instance->ActiveSelf());
        EXPECT_EQ(instance->GetTransform().Parent(), &pool->GetTransform());
    }
}

TEST_F(VoxelPool, UnknownNamesAndTemplatesAreRefusedWithALogLine) {
    StartWith({});
    // An unknown name is refused before a pool is made, which the empty list below confirms.
    EXPECT_EQ(pool->CreateByName("Nope", glm::vec3(1.0f)), nullptr);
    EXPECT_TRUE(recording.destination->LoggedExactly(logger::Level::Error, "[Voxel] Prefab not found: Nope"));
    EXPECT_TRUE(pool->PoolList().empty());

    // A template the registry does not know makes an empty pool that hands out nothing.
    EXPECT_EQ(pool->Create("Ghost"), nullptr);
    EXPECT_TRUE(recording.destination->Logged(logger::Level::Error, "[Voxel] Pool of Ghost: cannot make an instance"));
    EXPECT_EQ(pool->Create("Ghost"), nullptr);
}

TEST_F(VoxelPool, AnInstanceItsUserDestroyedIsMadeAgain) {
    StartWith({PoolDescription("Spark", 1, false)});
    GameObject* instance = pool->Create("Spark");
    platform::Object::Destroy(instance);
    // The object is gone only after this step. The pool may not grow, so the new instance has to
    // fill the emptied slot, and it gets the same number 0000.
    Step();
    GameObject* again = pool->Create("Spark");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "Spark(Clone) 0000");
}

TEST_F(VoxelPool, ReturnedObjectsComeBackUnderThePoolSwitchedOff) {
    StartWith({});
    GameObject* instance = pool->Create("Spark");
    GameObject& holder = GameObject::Create("Holder");
    // Moved away from the pool, so the parent check below proves that the return moved it back.
    instance->GetTransform().SetParent(&holder.GetTransform());
    pool->ReturnObject(*instance);
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(instance->GetTransform().Parent(), &pool->GetTransform());
}

TEST_F(VoxelPool, AnUninjectedPoolRefusesWithALogLine) {
    // Has had no Construct call and thus no logger of its own, so the message is looked for in the
    // engine's log and not in the recorded one.
    auto& bare = GameObject::Create("Bare").AddComponent<DynamicObjectPool>();
    EXPECT_EQ(bare.Create("Spark"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "not injected"));
}

using VoxelAutoDestroy = VoxelPool;

// The alias gives these tests their own suite name over the same fixture.
TEST_F(VoxelAutoDestroy, APooledEffectGoesBackAfterItsTimeAndIsHandedOutAgain) {
    StartWith({});
    GameObject* effect = pool->Create("Effect");
    ASSERT_NE(effect, nullptr);
    GameObject& holder = GameObject::Create("Holder");
    effect->GetTransform().SetParent(&holder.GetTransform());
    // The effect lasts 0.5 seconds, which falls around the 30th frame. Checking at 29 and 31
    // leaves the frame on the border out.
    Step(29);
    EXPECT_TRUE(effect->ActiveSelf());
    Step(2);
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_EQ(effect->GetTransform().Parent(), &pool->GetTransform());
    // The same object comes out again, so the checks that follow also cover a timer that has
    // already run once.
    EXPECT_EQ(pool->Create("Effect"), effect);
    // Each hand-out starts the time again.
    Step(29);
    EXPECT_TRUE(effect->ActiveSelf());
    Step(2);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(VoxelAutoDestroy, AnEffectNotForThePoolIsDestroyedAfterItsTime) {
    GameObject& flash = platform::Instantiate("Flash");
    // A reference that turns false when its object is destroyed; the plain one above must not be
    // used after that.
    const platform::Ref<GameObject> alive(&flash);
    Step(29);
    EXPECT_TRUE(alive);
    Step(2);
    EXPECT_FALSE(alive);
}

TEST_F(VoxelAutoDestroy, PlaysTheParticlesOfItsObjectAndChildrenAtEachHandOut) {
    StartWith({});
    // The second round gets a returned object. The prefab's particles do not play on awake, so
    // playing must be started at the hand-out, for the child as well.
    for (int handOut = 0; handOut < 2; ++handOut) {
        GameObject* sparks = pool->Create("Sparks");
        ASSERT_NE(sparks, nullptr);
        const auto particles = sparks->GetComponentsInChildren<platform::ParticleSystem>();
        ASSERT_EQ(particles.size(), 2u);
        for (const platform::ParticleSystem* system : particles) EXPECT_TRUE(system->IsPlaying()) << handOut;
        // One frame beyond the 0.5 seconds, so the object is back in the pool before the next
        // round.
        Step(31);
        EXPECT_FALSE(sparks->ActiveSelf());
    }
}

using VoxelBlockParticle = VoxelPool;

TEST_F(VoxelBlockParticle, IsPlacedAtTheBlockInTheWorldNodeRestartedAndTintedByItsLight) {
    StartWith({});
    auto data = std::make_shared<WorldData>();
    data->_particlesMaterialAsset = std::make_shared<platform::Material>("Sprites/Default");
    BaseWorldController::SetWorldData(data);
    GameObject& node = GameObject::Create("World");
    node.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    node.GetTransform().SetLocalScale(glm::vec3(2.0f));
    const Block block(BlockType::Stone, 1, 2, 3);

    const struct {
        uint8_t light;
        float grey;  // -1: the particles keep their own material
    } cases[] = {{255, 0.85f}, {120, 0.5f}, {0, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.light));
        // Reset to white for each case; otherwise the grey of 0.5 from the second case would
        // remain and hide whether light 0 leaves the material alone.
        data->ParticleMaterial()->SetColor(platform::Color(1.0f));
        BlockBase::SpawnBlockParticle(block, c.light, "Sparks", &node.GetTransform(), 0.5f);
        // No frame passes in this loop, so earlier effects are still in use and the pool grows
        // with each spawn: the last slot is the new one.
        GameObject& sparks = *pool->PoolList().front()->Pool().back();
        auto& particles = *sparks.GetComponent<platform::ParticleSystem>();
        // In the node's space the point is (1.5, 3, 3.5): half a block added to x and z, and to y
        // another 0.5, matching the last argument. Scaled by 2 and moved by 10 in x, that gives
        // (13, 6, 7).
        EXPECT_EQ(sparks.GetTransform().Position(), glm::vec3(13.0f, 6.0f, 7.0f));
        EXPECT_EQ(sparks.GetTransform().LocalScale(), glm::vec3(2.0f));
        EXPECT_TRUE(particles.IsEmitting());
        if (c.grey < 0.0f) {
            EXPECT_TRUE(particles.sharedMaterials.empty());
            EXPECT_EQ(data->ParticleMaterial()->GetColor(), platform::Color(1.0f));
        } else {
            ASSERT_EQ(particles.sharedMaterials.size(), 1u);
            EXPECT_EQ(particles.sharedMaterials.front(), data->ParticleMaterial());
            EXPECT_EQ(data->ParticleMaterial()->GetColor(), platform::Color(c.grey, c.grey, c.grey, 1.0f));
        }
    }
    // The world data is static, so it is cleared for the tests that follow.
    BaseWorldController::SetWorldData(nullptr);
}

}  // namespace
}  // namespace games::voxel
