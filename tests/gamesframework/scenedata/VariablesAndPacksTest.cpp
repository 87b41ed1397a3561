/*
 * Checks that variables start at zero or false and return the last value written, that an object
 * variable reads as null once its object is destroyed, and that each read of a pack name yields a
 * fresh value.
 */
#include <memory>

#include "gamesframework/scenedata/BoolVariable.h"
#include "gamesframework/scenedata/GameObjectVariable.h"
#include "gamesframework/scenedata/IntVariable.h"
#include "gamesframework/scenedata/PackName.h"
#include "support/EngineTest.h"

namespace gamesframework {
namespace {

using SceneDataVariableTest = platform::testing::EngineTest;

TEST_F(SceneDataVariableTest, ValuesHoldTheLastWrite) {
    auto score = std::make_shared<IntVariable>("Score");
    auto paused = std::make_shared<BoolVariable>("Paused");
    EXPECT_EQ(score->Value(), 0);
    EXPECT_FALSE(paused->Value());

    score->UpdateValue(-7);
    score->UpdateValue(42);
    paused->UpdateValue(true);
    EXPECT_EQ(score->Value(), 42);
    EXPECT_TRUE(paused->Value());
}

TEST_F(SceneDataVariableTest, ObjectValueReadsNullOnceDestroyed) {
    auto camera = std::make_shared<GameObjectVariable>("Camera");
    platform::GameObject& object = platform::GameObject::Create("camera");
    camera->UpdateValue(&object);
    EXPECT_EQ(camera->Value().Get(), &object);

    // The variable is not written again: destroying the object is enough to make its value read as
    // null.
    platform::Object::Destroy(&object);
    Step();
    EXPECT_FALSE(camera->Value());
}

TEST(SceneDataPackNameTest, PetPackNameIsNewOnEachRead) {
    PackName first = PackName::TBPet();
    // Changes a local value only; the next TBPet call must not see it.
    first.SetValue("changed");
    EXPECT_EQ(PackName::TBPet().Value(), "tb_pet");
}

}  // namespace
}  // namespace gamesframework
