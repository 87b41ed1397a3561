/*
 * Loads skeletons by address from a small content bundle and checks what comes out: a usable
 * object with its picture, or null and exactly one error line. The fixture registers the JSON
 * texts and one shared picture in a catalog, and the loader then resolves both through the same
 * content. Broken texts are compared by the wording of the fault, so the messages are part of what
 * is tested. Null results are handed on to the two components that play skeletons, which must cope
 * with them.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ContentTest.h"
#include "platform/skeletal/SkeletonAnimator.h"
#include "platform/skeletal/SkeletonContent.h"
#include "platform/skeletal/SkeletonImage.h"
#include "platform/ui/Canvas.h"

namespace platform::testing {
namespace {

// Skeletons as text entries of a bundle "skeletons" beside their picture "dot".
class SkeletonContentTest : public ContentTest {
protected:
    // Each name serves twice: "spot" is the address to load and gives the file
    // "skeletons/spot.json" in the bundle. The files go in first, then an entry for each, and the
    // catalog is applied once everything is listed.
    void AddSkeletons(const std::map<std::string, std::string>& texts) {
        std::map<std::string, std::string> files = {{"dot.png", Picture(2, 2)}};
        for (const auto& [name, text] : texts) files.emplace("skeletons/" + name + ".json", text);
        AddLocalBundle("skeletons", files);
        AddEntry("dot", "texture", "skeletons", "dot.png");
        for (const auto& [name, text] : texts) AddEntry(name, "text", "skeletons", "skeletons/" + name + ".json");
        ApplyCatalog();
    }
};

TEST_F(SkeletonContentTest, LoadsASkeletonWithItsPicturesFromTheContent) {
    // The name "dot" stands for the slot, the attachment and the address of the picture. Only the
    // last has to match an entry of the catalog.
    AddSkeletons({{"spot", R"({"bones": [{"name": "root"}], "slots": [{"name": "dot", "bone": "root", "attachment": "dot"}],
                               "skins": [{"name": "default", "attachments": [{"slot": "dot", "name": "dot", "picture": "dot"}]}]})"}});
    const std::shared_ptr<Skeleton2D> skeleton = SkeletonContent::Load(content, "spot");
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->Name(), "spot");
    // The width of 2 is that of the picture made by the fixture, so the sprite really carries the
    // texture loaded from the bundle. at() throws on a missing skin or attachment where [] would
    // be undefined.
    EXPECT_EQ(skeleton->Skins().at(0).slotAttachments.at(0).at(0).sprite->Texture()->Width(), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A skeleton whose JSON breaks one rule; everything else about it is sound.
TEST_F(SkeletonContentTest, AMalformedSkeletonLogsOneLineNamingItsFileAndFirstFaultAndShowsNothing) {
    const std::string bone = R"({"name": "root"})";
    const std::string slot = R"({"name": "dot", "bone": "root", "attachment": "dot"})";
    const std::string skin = R"({"name": "default", "attachments": [{"slot": "dot", "name": "dot", "picture": "dot"}]})";
    // The extra text goes inside the outer object after the skins, so it has to start with its own
    // comma.
    const auto skeleton = [&](const std::string& extra) {
        return R"({"bones": [)" + bone + R"(], "slots": [)" + slot + R"(], "skins": [)" + skin + "]" + extra + "}";
    };
    // Wraps the timelines in a sound skeleton with one animation "go" and one declared event
    // "tick". A fault in these cases can therefore come only from the timelines or events passed
    // in.
    const auto animation = [&](const std::string& timelines, const std::string& events = "[]") {
        return skeleton(R"(, "events": [{"name": "tick"}], "animations": [{"name": "go", "timelines": )" + timelines + R"(, "events": )" +
                        events + "}]");
    };
    // The name is address and file name at once, and the fault is a part of the expected log line.
    // Positions count from 0: in "backwards" the time 0.5 follows 1, so key 1 is blamed. In
    // "orphan" the parent does exist but comes later, which shows that parents must be listed
    // before their children. In "huge int" 3000000000 is above the 32-bit maximum of 2147483647.
    const struct {
        const char* name;
        std::string text;
        const char* fault;
    } cases[] = {
        {"torn", R"({"bones": [)", "the text is not JSON"},
        {"list", "[1, 2]", "the skeleton: is not an object"},
        {"boneless", "{}", "the skeleton: has no key 'bones'"},
        {"typo", R"({"bones": [{"name": "root", "rotation": 5}]})", "bone 0: has an unknown key 'rotation'"},
        {"orphan", R"({"bones": [{"name": "arm", "parent": "body"}, {"name": "body"}]})",
         "bone 0 ('arm'), key 'parent': 'body' is not an earlier bone"},
        {"twins", R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bone 1 ('a'): a second bone is named 'a'"},
        {"wordy angle", R"({"bones": [{"name": "a", "angle": "ninety"}]})", "bone 0 ('a'), key 'angle': is not a number"},
        {"flat", R"({"pixelsPerUnit": 0, "bones": [{"name": "a"}]})", "the skeleton, key 'pixelsPerUnit': is not above 0"},
        {"loose slot", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})",
         "slot 0 ('s'), key 'bone': there is no bone 'b'"},
        {"glowing", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "tint": [1, 1, 2, 1]}]})",
         "slot 0 ('s'), key 'tint': has a channel outside 0..1"},
        {"lost picture",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": [{"name": "default", "attachments": [{"slot": "s", "name": "p", "picture": "nothing"}]}]})",
         "skin 'default', attachment 0 ('p' of slot 's'), key 'picture': the picture 'nothing' cannot be loaded: No content is found for "
         "the key 'nothing'"},
        {"backwards", animation(R"([{"bone": "root", "property": "angle", "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}])"),
         "animation 'go', timeline 0, key 1, key 'time': is not after the previous key's"},
        {"curvy", animation(R"([{"bone": "root", "property": "angle", "keys": [{"time": 0, "value": 0, "curve": "bezier"}]}])"),
         "animation 'go', timeline 0, key 0, key 'curve': is 'bezier', not 'linear' or 'stepped'"},
        {"rotation", animation(R"([{"bone": "root", "property": "rotation", "keys": [{"time": 0, "value": 0}]}])"),
         "animation 'go', timeline 0, key 'property': is 'rotation', not 'angle', 'position' or 'scale'"},
        {"point", animation(R"([{"bone": "root", "property": "position", "keys": [{"time": 0, "value": 3}]}])"),
         "animation 'go', timeline 0, key 0, key 'value': is not a pair of numbers [x, y]"},
        {"ghost slot", animation(R"([{"slot": "hat", "property": "tint", "keys": [{"time": 0, "value": [1, 1, 1, 1]}]}])"),
         "animation 'go', timeline 0: there is no slot 'hat'"},
        {"smooth switch",
         animation(R"([{"slot": "dot", "property": "attachment", "keys": [{"time": 0, "value": "dot", "curve": "linear"}]}])"),
         "animation 'go', timeline 0, key 0: an attachment key holds until the next one and takes no 'curve'"},
        {"surprise", animation("[]", R"([{"time": 0, "name": "boom"}])"),
         "animation 'go', event 0: the event 'boom' is not declared in the skeleton's \"events\""},
        {"huge int", animation("[]", R"([{"time": 0, "name": "tick", "int": 3000000000}])"),
         "animation 'go', event 0, key 'int': is not a 32-bit integer"},
    };
    std::map<std::string, std::string> texts;
    // emplace ignores a name that is already present, so two cases with the same name would both
    // test the first text.
    for (const auto& c : cases) texts.emplace(c.name, c.text);
    // All broken skeletons share one catalog, so each load also shows that its broken neighbours
    // do not disturb it.
    AddSkeletons(texts);
    Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the lines of earlier cases, so the count below covers this load alone.
        log.Clear();
        const std::shared_ptr<Skeleton2D> skeleton = SkeletonContent::Load(content, c.name);
        EXPECT_EQ(skeleton, nullptr);
        // An ASSERT, because front() on an empty list is undefined.
        ASSERT_EQ(log.Entries().size(), 1u);
        const std::string line = log.Entries().front().text;
        EXPECT_EQ(log.Entries().front().level, LogLevel::Error);
        // For "torn" the line must contain 'torn' (file 'skeletons/torn.json'), which leads from
        // the address to the file to edit.
        EXPECT_NE(line.find("'" + std::string(c.name) + "' (file 'skeletons/" + c.name + ".json')"), std::string::npos) << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;

        // What plays the missing skeleton shows nothing and goes on.
        SkeletonAnimator& sprite = GameObject::Create("sprite").AddComponent<SkeletonAnimator>();
        SkeletonImage& image = canvas.GetGameObject().AddChild("image").AddComponent<SkeletonImage>();
        sprite.skeleton = skeleton;
        image.skeleton = skeleton;
        // Both components run with a null skeleton here. They must neither fail nor create child
        // objects to draw with.
        Step();
        EXPECT_EQ(sprite.GetTransform().ChildCount(), 0u);
        EXPECT_EQ(image.GetTransform().ChildCount(), 0u);
        // Removed at once, so the next case starts without the objects of this one while the
        // canvas stays in use.
        Object::DestroyImmediate(&sprite.GetGameObject());
        Object::DestroyImmediate(&image.GetGameObject());
    }
}

TEST_F(SkeletonContentTest, AnAddressThatIsNotInTheCatalogLogsOneLine) {
    // Even without skeletons this applies a catalog holding the picture, so the lookup fails for
    // the address and not for lack of content.
    AddSkeletons({});
    EXPECT_EQ(SkeletonContent::Load(content, "nowhere"), nullptr);
    // The first count rules out further errors, and the second shows that the one line is the
    // expected text. It says "no file" because an unknown address has no catalog entry that could
    // name one.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "SkeletonContent: the skeleton 'nowhere' (no file) cannot be loaded: No content is found for the key 'nowhere'"),
              1u);
}

}  // namespace
}  // namespace platform::testing
