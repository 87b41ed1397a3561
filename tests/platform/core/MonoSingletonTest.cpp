/*
 * Creates and destroys Jukebox components and checks which one Instance() returns: the newest
 * registers itself, and when it goes a survivor takes over, or null if none is left. It also
 * checks that a singleton on a root object moves to the persistent scene, while one on a child
 * stays.
 */
#include <gtest/gtest.h>

#include "platform/core/MonoSingleton.h"
#include "support/EngineTest.h"

namespace platform {
namespace {

class Jukebox : public MonoSingleton<Jukebox> {};

class MonoSingletonTest : public testing::EngineTest {
protected:
    Jukebox& AddJukebox(const std::string& name) { return platform::GameObject::Create(name).AddComponent<Jukebox>(); }
    bool IsPersistent(const Jukebox& jukebox) {
        // Relies on the persistent scene being the last one in AllScenes().
        return engine().GetSceneManager().AllScenes().back() == &jukebox.GetGameObject().GetScene();
    }
};

TEST_F(MonoSingletonTest, TheLastCreatedIsTheInstanceAndDestroyingTheRegisteredOneFallsBackToASurvivor) {
    Jukebox& first = AddJukebox("first");
    Jukebox& second = AddJukebox("second");
    EXPECT_EQ(Jukebox::Instance(), &second);

    platform::Object::Destroy(&first);
    Step();
    EXPECT_EQ(Jukebox::Instance(), &second) << "destroying an unregistered one leaves the registration alone";

    // The third takes over the registration, so destroying it forces the search that finds the
    // second.
    Jukebox& third = AddJukebox("third");
    platform::Object::Destroy(&third);
    Step();
    EXPECT_EQ(Jukebox::Instance(), &second) << "after the registered one is gone, the remaining one is found";

    platform::Object::Destroy(&second);
    Step();
    EXPECT_EQ(Jukebox::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, OnlyARootSingletonSurvivesSceneLoads) {
    Jukebox& root = AddJukebox("root");
    Jukebox& child = platform::GameObject::Create("parent").AddChild("child").AddComponent<Jukebox>();

    EXPECT_TRUE(IsPersistent(root));
    EXPECT_FALSE(IsPersistent(child));
    // Registration does not depend on persistence: the newer child is the instance.
    EXPECT_EQ(Jukebox::Instance(), &child);
}

TEST_F(MonoSingletonTest, TagNamesTheFullTypeName) { EXPECT_EQ(AddJukebox("tagged").Tag(), "[platform::(anonymous namespace)::Jukebox] "); }

}  // namespace
}  // namespace platform
