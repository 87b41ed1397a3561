/*
 * Tests how scenes are loaded, unloaded and wired to dependency containers. The fixture registers
 * small scenes and a prefab by name; a test asks the scene manager for a load or unload, calls
 * Step to let it happen, then looks at the objects, containers and log. Greeted is the main probe:
 * it writes down at Awake what was injected, so its text tells both whether injection came first
 * and which container supplied the service. The last test also pins the frame order in which a
 * task waiting for a load resumes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/di/InjectionError.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/tasks/Task.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Greeter {
    std::string greeting = "hello";
};

struct SceneService {
    std::string owner;
};

// Records, at Awake, whether its injection came first.
class Greeted : public Component {
public:
    // The injected dependencies arrive here. Only addresses are kept, so both objects stay owned
    // by their containers.
    void Construct(Greeter& greeter, SceneService& service) {
        greeter_ = &greeter;
        service_ = &service;
    }
    // Construct sets both pointers together, so testing one is enough. In the "Menu" scene the
    // text becomes "hello from menu".
    void Awake() override { sawAtAwake = greeter_ ? greeter_->greeting + " from " + service_->owner : "not injected"; }

    std::string sawAtAwake;

private:
    Greeter* greeter_ = nullptr;
    SceneService* service_ = nullptr;
};

class ServiceInstaller : public Installer {
public:
    explicit ServiceInstaller(std::string owner) : owner_(std::move(owner)) {}
    void InstallBindings(Container& container) override {
        // The factory carries its own copy of the name, so it does not rely on the installer when
        // the container calls it.
        container.Bind<SceneService>()
            .FromMethod([owner = owner_](Container&) { return std::make_shared<SceneService>(SceneService{owner}); })
            .AsSingle();
    }

private:
    std::string owner_;
};

class SceneManagerTest : public EngineTest {
protected:
    // Greeter is bound once for the application, while SceneService comes from each scene's
    // installer. A text that joins both therefore shows that a scene's container also reaches its
    // parent's bindings.
    SceneManagerTest() {
        engine().ApplicationContainer().Bind<Greeter>().AsSingle();
        engine().Scenes().Register("Menu", [](SceneBuilder& builder) {
            builder.AddInstaller<ServiceInstaller>("menu");
            builder.CreateObject("greeted").AddComponent<Greeted>();
        });
        engine().Scenes().Register("Level", [](SceneBuilder& builder) {
            builder.AddInstaller<ServiceInstaller>("level");
            // The component sits on a child, so this scene also shows that injection goes below
            // the root objects.
            builder.CreateObject("level root").AddChild("nested").AddComponent<Greeted>();
        });
        // No installer here: Greeted asks for a SceneService that nothing in this scene binds,
        // which the failure test relies on.
        engine().Scenes().Register("Needy", [](SceneBuilder& builder) { builder.CreateObject("needy").AddComponent<Greeted>(); });
        engine().Prefabs().Register("Card", [](GameObject& root) {
            root.AddComponent<Greeted>();
            root.AddChild("face").AddComponent<Greeted>();
        });
    }

    SceneManager& scenes() { return engine().GetSceneManager(); }

    // Loads and finishes a scene in one step. Result throws when the load failed, so tests that
    // expect a failure call LoadSceneAsync themselves. The returned reference is good only while
    // the scene stays loaded.
    Scene& Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        SceneLoadParameters parameters;
        parameters.mode = mode;
        auto operation = scenes().LoadSceneAsync(name, parameters);
        Step();
        return *operation.Result();
    }
};

TEST_F(SceneManagerTest, SceneComponentsAreInjectedFromTheSceneContainerBeforeAwake) {
    Scene& menu = Load("Menu");
    auto* greeted = GameObject::Find("greeted")->GetComponent<Greeted>();
    EXPECT_EQ(greeted->sawAtAwake, "hello from menu");
    // Equal addresses mean that the scene container passed the request up instead of making a
    // Greeter of its own.
    EXPECT_EQ(&menu.GetContainer()->Resolve<Greeter>(), &engine().ApplicationContainer().Resolve<Greeter>())
        << "the scene container hangs below the application container";

    Scene& level = Load("Level", LoadSceneMode::Additive);
    auto* nested = GameObject::Find("nested")->GetComponent<Greeted>();
    EXPECT_EQ(nested->sawAtAwake, "hello from level") << "each scene has its own container";
    EXPECT_EQ(level.GetContainer()->Parent(), menu.GetContainer()) << "an additive scene hangs below the active one";
}

TEST_F(SceneManagerTest, APrefabComponentBoundInASceneIsMadeOnFirstUseInsideThatScene) {
    engine().Scenes().Register("Table", [](SceneBuilder& builder) {
        struct CardInstaller : Installer {
            void InstallBindings(Container& container) override {
                container.Bind<SceneService>().FromInstance(std::make_shared<SceneService>(SceneService{"table"}));
                // Nothing is created by this line; the card appears when the first user's
                // Construct asks for a Greeted.
                container.Bind<Greeted>().FromComponentInNewPrefab<Greeted>("Card").AsSingle();
            }
        };
        builder.AddInstaller<CardInstaller>();
        struct User : Component {
            Greeted* card = nullptr;
            void Construct(Greeted& greeted) { card = &greeted; }
        };
        builder.CreateObject("first user").AddComponent<User>();
        builder.CreateObject("second user").AddComponent<User>();
    });
    Scene& table = Load("Table");
    GameObject* card = GameObject::Find("Card(Clone)");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(&card->GetScene(), &table);
    EXPECT_EQ(card->GetComponent<Greeted>()->sawAtAwake, "hello from table");
    // The two users and one Card(Clone) make three roots; a second card would make four.
    EXPECT_EQ(table.RootCount(), 3u) << "one instance for both users";
}

TEST_F(SceneManagerTest, APrefabComponentBoundInASceneLivesThereWhenASceneBelowItUsesItFirst) {
    engine().Scenes().Register("Lobby", [](SceneBuilder& builder) {
        struct CardInstaller : Installer {
            void InstallBindings(Container& container) override {
                container.Bind<SceneService>().FromInstance(std::make_shared<SceneService>(SceneService{"lobby"}));
                container.Bind<Greeted>().FromComponentInNewPrefab<Greeted>("Card").AsSingle();
            }
        };
        builder.AddInstaller<CardInstaller>();
    });
    // Declared outside the scene's lambda because the test looks the component up again after the
    // reload.
    struct User : Component {
        Greeted* card = nullptr;
        void Construct(Greeted& greeted) { card = &greeted; }
    };
    // The room binds neither Greeted nor SceneService, so its user gets the card through the
    // lobby's container, its parent.
    engine().Scenes().Register("Room", [](SceneBuilder& builder) { builder.CreateObject("user").AddComponent<User>(); });
    Scene& lobby = Load("Lobby");
    Load("Room", LoadSceneMode::Additive);
    GameObject* card = GameObject::Find("Card(Clone)");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(&card->GetScene(), &lobby) << "made while the room was built, for the lobby's container";
    // A Ref can be tested after the unload, where a bare pointer could not tell whether the
    // component still exists.
    const Ref<Greeted> made(card->GetComponent<Greeted>());

    auto unload = scenes().UnloadSceneAsync("Room");
    Step();
    // Makes sure the room was really unloaded; a refused unload would let the next check pass for
    // nothing.
    ASSERT_NO_THROW(unload.Result());
    ASSERT_TRUE(made) << "the room took it not with it";
    Load("Room", LoadSceneMode::Additive);
    EXPECT_EQ(GameObject::Find("user")->GetComponent<User>()->card, made.Get()) << "the same one again";
}

TEST_F(SceneManagerTest, AnInstallerTheSceneOwnsIsInjectedJustBeforeItRuns) {
    // The text grows in call order: Construct sets it and InstallBindings appends, so the final
    // string shows both calls and their sequence.
    struct GreetingInstaller : Installer {
        std::string heard;
        void Construct(Greeter& greeter, SceneService& service) { heard = greeter.greeting + " from " + service.owner; }
        void InstallBindings(Container&) override { heard += ", then installed"; }
    };
    GreetingInstaller* greeting = nullptr;
    engine().Scenes().Register("Greeting", [&](SceneBuilder& builder) {
        // Must come first: GreetingInstaller needs the SceneService that this installer binds,
        // which shows that installers run one by one in the order they were added.
        builder.AddInstaller<ServiceInstaller>("the installer before");
        greeting = &builder.AddInstaller<GreetingInstaller>();
    });
    Load("Greeting");
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->heard, "hello from the installer before, then installed");
}

TEST_F(SceneManagerTest, SingleLoadsReplaceScenesAdditiveLoadsAddThemAndEachIsAnnounced) {
    std::vector<std::string> announced;
    Subscription subscription = scenes().SceneLoaded().Subscribe([&](const SceneLoadedEvent& event) {
        announced.push_back(event.scene->Name() + (event.mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    GameObject& survivor = GameObject::Create("survivor");
    // Has to happen before the first load, since a single load replaces the scene the object was
    // created in.
    scenes().DontDestroyOnLoad(survivor);

    Load("Menu");
    Load("Level", LoadSceneMode::Additive);
    EXPECT_EQ(scenes().SceneCount(), 2u);
    EXPECT_EQ(scenes().ActiveScene().Name(), "Menu") << "an additive load leaves the active scene";
    // The single load drops both open scenes, including the earlier "Level", so the count falls
    // from 2 to 1.
    Load("Level");
    EXPECT_EQ(scenes().SceneCount(), 1u);
    EXPECT_EQ(GameObject::Find("greeted"), nullptr);
    EXPECT_NE(GameObject::Find("survivor"), nullptr);
    EXPECT_THAT(announced, ElementsAre("Menu single", "Level additive", "Level single"));
}

TEST_F(SceneManagerTest, ExtraBindingsAndTheChosenParentReachTheScene) {
    // A local container, destroyed at the end of the test while the fixture's engine still exists.
    // That is why the scene below it is unloaded by hand at the end.
    Container parent(&engine().ApplicationContainer());
    parent.Bind<SceneService>().FromInstance(std::make_shared<SceneService>(SceneService{"parent"}));
    engine().Scenes().Register("Bare", [](SceneBuilder& builder) { builder.CreateObject("bare").AddComponent<Greeted>(); });

    SceneLoadParameters parameters;
    parameters.parentContainer = &parent;
    auto fromParent = scenes().LoadSceneAsync("Bare", parameters);
    Step();
    EXPECT_EQ(GameObject::Find("bare")->GetComponent<Greeted>()->sawAtAwake, "hello from parent");

    // The parent is still set in parameters, so this load has two bindings for SceneService, and
    // the scene's own wins over the inherited one.
    parameters.extraBindings = [](Container& container) {
        container.Bind<SceneService>().FromInstance(std::make_shared<SceneService>(SceneService{"extra"}));
    };
    scenes().LoadSceneAsync("Bare", parameters);
    Step();
    EXPECT_EQ(GameObject::Find("bare")->GetComponent<Greeted>()->sawAtAwake, "hello from extra");
    scenes().UnloadEverything();  // the scene's container must go before its parent
}

TEST_F(SceneManagerTest, AMissingBindingFailsTheLoadNamingTheTypeAndKeepsTheOpenScene) {
    Load("Menu");
    auto operation = scenes().LoadSceneAsync("Needy");
    Step();
    ASSERT_TRUE(operation.IsDone());
    EXPECT_THROW(operation.Result(), InjectionError);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SceneService"));
    EXPECT_NE(GameObject::Find("greeted"), nullptr) << "a failed single load replaces nothing";
    EXPECT_EQ(GameObject::Find("needy"), nullptr);
}

TEST_F(SceneManagerTest, APrefabComponentBoundInTheApplicationContainerSurvivesSceneLoads) {
    engine().ApplicationContainer().Bind<SceneService>().FromInstance(std::make_shared<SceneService>(SceneService{"app"}));
    engine().ApplicationContainer().Bind<Greeted>().FromComponentInNewPrefab<Greeted>("Card").AsSingle();
    // Resolved before any scene is loaded, so the card is made for the application container and
    // must outlast the two single loads that follow.
    Greeted& card = engine().ApplicationContainer().Resolve<Greeted>();
    Ref<Greeted> ref(&card);
    Load("Menu");
    Load("Level");
    ASSERT_TRUE(ref);
    EXPECT_EQ(&engine().ApplicationContainer().Resolve<Greeted>(), &card);
}

TEST_F(SceneManagerTest, AScenePeopledByScenesBelowItCannotBeUnloadedFirst) {
    Load("Menu");
    Load("Level", LoadSceneMode::Additive);
    // The level's container hangs below the menu's. The refusal is immediate, so Result can be
    // read without a Step, whereas the permitted unload further down needs one.
    auto refused = scenes().UnloadSceneAsync("Menu");
    EXPECT_THROW(refused.Result(), std::exception);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "still use its container"));
    auto child = scenes().UnloadSceneAsync("Level");
    Step();
    EXPECT_NO_THROW(child.Result());
    EXPECT_NE(scenes().GetSceneByName("Menu"), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesAndBadUnloadsFailWithoutChangingAnything) {
    auto unknown = scenes().LoadSceneAsync("Nowhere");
    // Already done without a Step, because the name is not registered.
    EXPECT_TRUE(unknown.IsDone());
    EXPECT_ANY_THROW(unknown.Result());
    // The only open scene cannot be unloaded, and the count stays at 1.
    auto lastScene = scenes().UnloadSceneAsync(scenes().ActiveScene());
    EXPECT_ANY_THROW(lastScene.Result());
    EXPECT_EQ(scenes().SceneCount(), 1u);

    Load("Menu");
    Load("Level", LoadSceneMode::Additive);
    auto unload = scenes().UnloadSceneAsync("Level");
    // An accepted unload is still pending here and takes effect in the next Step, unlike the
    // refused requests above.
    EXPECT_FALSE(unload.IsDone());
    Step();
    EXPECT_TRUE(unload.IsDone());
    EXPECT_EQ(scenes().GetSceneByName("Level"), nullptr);
}

TEST_F(SceneManagerTest, AnObjectMovedToASceneUnloadsWithIt) {
    Scene& menu = Load("Menu");
    Scene& level = Load("Level", LoadSceneMode::Additive);
    // New objects go to the active scene, which is still "Menu" after the additive load.
    GameObject& moved = GameObject::Create("moved");
    moved.AddChild("child");
    ASSERT_EQ(&moved.GetScene(), &menu);
    scenes().MoveGameObjectToScene(moved, level);
    EXPECT_EQ(&moved.GetScene(), &level);
    EXPECT_EQ(&GameObject::Find("child")->GetScene(), &level);

    // After the Step the level is gone, so the reference must not be used again.
    scenes().UnloadSceneAsync(level);
    Step();
    EXPECT_EQ(GameObject::Find("moved"), nullptr);
    EXPECT_NE(GameObject::Find("greeted"), nullptr) << "the scene it left stays";
}

TEST_F(SceneManagerTest, PrefabInstancesAreInjectedBeforeAwakeAndReturnedBeforeStart) {
    Scene& menu = Load("Menu");
    GameObject& card = menu.GetContainer()->InstantiatePrefab("Card", nullptr);
    EXPECT_EQ(card.Name(), "Card(Clone)");
    // No Step lies between the call and this check, so Awake has already run when
    // InstantiatePrefab returns, on the root and on its "face" child.
    for (Greeted* greeted : card.GetComponentsInChildren<Greeted>()) EXPECT_EQ(greeted->sawAtAwake, "hello from menu");

    // The free function makes the same prefab without a container, so Construct is never called
    // and the component reports it.
    GameObject& plain = Instantiate("Card", &card.GetTransform());
    EXPECT_EQ(plain.GetTransform().Parent(), &card.GetTransform());
    EXPECT_EQ(plain.GetComponent<Greeted>()->sawAtAwake, "not injected");

    EXPECT_THROW(Instantiate("Missing"), std::invalid_argument);
    // The application container knows Greeter but has no SceneService in this test, so injection
    // fails partway through the prefab.
    EXPECT_THROW(engine().ApplicationContainer().InstantiatePrefab("Card", nullptr), InjectionError);
    EXPECT_EQ(GameObject::Find("Card(Clone)"), &card) << "the failed instance was removed again";
}

TEST_F(SceneManagerTest, ATaskAwaitingALoadResumesAtTheNextUpdateStep) {
    struct Marker : Component {
        // Points at the fixture's journal and has to be set straight after AddComponent, before
        // the first Update uses it.
        std::vector<std::string>* journal;
        void Update() override { journal->push_back("Update"); }
        void LateUpdate() override { journal->push_back("LateUpdate"); }
    };
    GameObject& markerObject = GameObject::Create("marker");
    markerObject.AddComponent<Marker>().journal = &journal;
    // Loading "Menu" replaces the current scene, and the marker must survive that to record the
    // second frame.
    scenes().DontDestroyOnLoad(markerObject);

    // The closure is kept in a named variable because the coroutine reaches its captures through
    // it after the first suspension; a temporary would be gone by then.
    auto load = [&]() -> Task<> {
        auto operation = scenes().LoadSceneAsync("Menu");
        operation.OnCompleted([&](const auto&) { journal.push_back("completed"); });
        Ref<Scene> scene = co_await operation;
        journal.push_back("resumed in " + scene->Name());
    };
    Task<> task = load();
    Step(2);
    // The first frame ends with the load completing after LateUpdate. The waiting task does not
    // continue there but in the second frame, after Update and before LateUpdate.
    EXPECT_THAT(journal, ElementsAre("Update", "LateUpdate", "completed", "Update", "resumed in Menu", "LateUpdate"));
    EXPECT_TRUE(task.IsDone());
}

}  // namespace
}  // namespace platform::testing
