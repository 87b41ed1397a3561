/*
 * Puts TBTag components on objects of a test engine and checks what the static look-ups by tag
 * return as components are enabled, disabled or destroyed. The fixture wires each component to a
 * shared tag manager and a recording logger, so a refused tag shows both in the value that was
 * kept and in the log. Result order matters: names are compared as ordered lists, and the object
 * that has been enabled longest comes first.
 */
#include <memory>
#include <string>
#include <vector>

#include "gamesframework/scenedata/TBTag.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace gamesframework {
namespace {

using platform::GameObject;

class SceneDataTagTest : public platform::testing::EngineTest {
protected:
    SceneDataTagTest() { manager->tags = {"Tile", "Player"}; }

    // Sets the logger and the tag manager before the tag, because SetTag checks the tag against
    // the manager and refuses it when there is none.
    TBTag& Tagged(const std::string& name, const std::string& tag) {
        TBTag& component = GameObject::Create(name).AddComponent<TBTag>();
        component.Construct(recording.logger);
        component.tagManager = manager;
        component.SetTag(tag);
        return component;
    }

    static std::vector<std::string> NamesOf(const std::vector<GameObject*>& objects) {
        std::vector<std::string> names;
        for (const GameObject* object : objects) names.push_back(object->Name());
        return names;
    }

    std::shared_ptr<TBTagManager> manager = std::make_shared<TBTagManager>();
    platform::testing::RecordingLogger recording;
};

const std::string kTileError = "[TBTag] Tag error: invalid tag 'Tyle' not found in Tag Manager! Ignoring";

TEST_F(SceneDataTagTest, LookUpFollowsEnableOrder) {
    TBTag& first = Tagged("first", "Tile");
    Tagged("player", "Player");
    Tagged("second", "Tile");

    EXPECT_EQ(NamesOf(TBTag::FindGameObjectsWithTBTag("Tile")), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(TBTag::FindGameObjectWithTBTag("Tile")->Name(), "first");
    EXPECT_TRUE(TBTag::FindGameObjectsWithTBTag("tile").empty());  // exact comparison
    EXPECT_EQ(TBTag::FindGameObjectWithTBTag("Missing"), nullptr);

    first.SetEnabled(false);
    EXPECT_EQ(TBTag::FindGameObjectWithTBTag("Tile")->Name(), "second");

    // Enabling again puts the object at the end of the list, so "first, second" becomes "second,
    // first".
    first.SetEnabled(true);
    first.OnEnable();  // a second enable while listed does not list it twice
    EXPECT_EQ(NamesOf(TBTag::FindGameObjectsWithTBTag("Tile")), (std::vector<std::string>{"second", "first"}));
}

TEST_F(SceneDataTagTest, InactiveAndDestroyedObjectsAreNeverFound) {
    TBTag& hidden = Tagged("hidden", "Tile");
    TBTag& destroyed = Tagged("destroyed", "Tile");
    TBTag& immediate = Tagged("immediate", "Tile");
    Tagged("kept", "Tile");

    hidden.GetGameObject().SetActive(false);
    platform::Object::Destroy(&destroyed.GetGameObject());
    platform::Object::DestroyImmediate(&immediate.GetGameObject());
    // Gives the deferred Destroy a frame to take effect before the look-up.
    Step();

    EXPECT_EQ(NamesOf(TBTag::FindGameObjectsWithTBTag("Tile")), (std::vector<std::string>{"kept"}));
}

TEST_F(SceneDataTagTest, ObjectsFoundCanBeDestroyedWhileIterating) {
    for (const char* name : {"a", "b", "c"}) Tagged(name, "Tile");

    // Disabling takes a component out of the look-up in the middle of the loop, so the loop relies
    // on its result being apart from the list of enabled components.
    for (GameObject* object : TBTag::FindGameObjectsWithTBTag("Tile")) {
        object->GetComponent<TBTag>()->SetEnabled(false);
        platform::Object::Destroy(object);
    }
    Step();

    EXPECT_TRUE(TBTag::FindGameObjectsWithTBTag("Tile").empty());
}

TEST_F(SceneDataTagTest, TagsOfAnEndedEngineAreGone) {
    Tagged("old", "Tile");
    // What the static look-ups read must not outlive the engine: the test neither disables nor
    // destroys the old object, yet it has to be gone.
    RestartEngine();
    EXPECT_EQ(TBTag::FindGameObjectWithTBTag("Tile"), nullptr);

    Tagged("new", "Tile");
    EXPECT_EQ(NamesOf(TBTag::FindGameObjectsWithTBTag("Tile")), (std::vector<std::string>{"new"}));
}

TEST_F(SceneDataTagTest, InvalidTagIsRefusedAndTheOldTagKept) {
    TBTag& tag = Tagged("tile", "Tile");

    tag.SetTag("Tyle");
    EXPECT_EQ(tag.Tag(), "Tile");
    EXPECT_TRUE(recording.destination->LoggedExactly(logger::Level::Error, kTileError));

    // "Player" is a known tag, but without a manager no tag can be checked, so it is refused too.
    tag.tagManager = nullptr;
    tag.SetTag("Player");
    EXPECT_EQ(tag.Tag(), "Tile");
    EXPECT_TRUE(recording.destination->Logged(logger::Level::Error, "invalid tag 'Player'"));

    EXPECT_EQ(TBTag::FindGameObjectWithTBTag("Tile"), &tag.GetGameObject());
}

TEST_F(SceneDataTagTest, CreateTagCopiesOrChecksTheTag) {
    TBTag& source = Tagged("source", "Player");
    GameObject& copy = GameObject::Create("copy");
    TBTag& copied = TBTag::CreateTag(copy, source);
    EXPECT_EQ(copied.Tag(), "Player");
    EXPECT_EQ(copied.tagManager, manager);

    // A recorder of its own shows that the error goes to the logger passed in.
    platform::testing::RecordingLogger given;
    GameObject& valid = GameObject::Create("valid");
    EXPECT_TRUE(TBTag::CreateTag(valid, "Tile", manager, given.logger));
    EXPECT_EQ(valid.GetComponent<TBTag>()->Tag(), "Tile");
    EXPECT_EQ(valid.GetComponent<TBTag>()->tagManager, manager);

    GameObject& invalid = GameObject::Create("invalid");
    EXPECT_FALSE(TBTag::CreateTag(invalid, "Tyle", manager, given.logger));
    // A refused tag still leaves the component on the object, with an empty tag and no manager.
    ASSERT_NE(invalid.GetComponent<TBTag>(), nullptr);
    EXPECT_EQ(invalid.GetComponent<TBTag>()->Tag(), "");
    EXPECT_EQ(invalid.GetComponent<TBTag>()->tagManager, nullptr);
    EXPECT_TRUE(given.destination->LoggedExactly(logger::Level::Error, kTileError));

    EXPECT_EQ(NamesOf(TBTag::FindGameObjectsWithTBTag("Player")), (std::vector<std::string>{"source", "copy"}));
    EXPECT_EQ(NamesOf(TBTag::FindGameObjectsWithTBTag("Tile")), (std::vector<std::string>{"valid"}));
}

TEST_F(SceneDataTagTest, ResetTakesTheEngineTag) {
    GameObject& object = GameObject::Create("object");
    object.SetTag("Respawn");
    // No logger or manager is set here: Reset takes the object's own engine tag without a check,
    // even one that the fixture's manager does not list.
    TBTag& tag = object.AddComponent<TBTag>();
    tag.Reset();
    EXPECT_EQ(tag.Tag(), "Respawn");
}

}  // namespace
}  // namespace gamesframework
