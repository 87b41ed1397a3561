/*
 * Parses catalogs from JSON text and checks what comes out: the fields, the errors for malformed
 * input, the lookup by address or label, and the bundles a key needs. Small builders make the JSON
 * for bundles, entries and a whole catalog, and each test changes only what it is about. Bundles
 * refer to each other by id and entries refer to bundles by id, so a catalog must be consistent as
 * a whole before Parse accepts it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentError.h"
#include "platform/util/Json.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The size and CRC are arbitrary but valid, as parsing a catalog opens no bundle. An id must be
// given as a dependency only if the same catalog lists it, or Parse refuses the catalog.
Json Bundle(const std::string& id, std::vector<std::string> dependencies = {}) {
    return {{"id", id}, {"loadPath", "{StreamingAssets}/" + id}, {"size", 10}, {"crc", 1234}, {"dependencies", dependencies}};
}

Json Entry(const std::string& address, const std::string& bundle, std::vector<std::string> labels = {}) {
    return {{"address", address}, {"labels", labels}, {"type", "text"}, {"bundle", bundle}, {"path", address + ".txt"}};
}

Json Catalog(Json bundles, Json entries) {
    return {{"id", ContentCatalog::kMainCatalogId}, {"bundles", std::move(bundles)}, {"entries", std::move(entries)}};
}

// Goes through text, so these tests take the same way in as a catalog read from a file.
ContentCatalog Parse(const Json& json) { return ContentCatalog::Parse(json.dump()); }

TEST(ContentCatalog, ReadsEveryFieldAndWritesThemBack) {
    const std::string text = R"({
        "id": "AddressablesMainContentCatalog",
        "remoteCatalogPath": "{RemoteLoadPath.Url}/catalog.json",
        "bundles": [
            {"id": "shared", "loadPath": "{StreamingAssets}/shared.bundle", "size": 4294967296, "crc": 4294967295},
            {"id": "forest", "loadPath": "{RemoteLoadPath.Url}/forest.bundle", "size": 0, "crc": 0, "dependencies": ["shared"]}
        ],
        "entries": [
            {"address": "forest-scene", "labels": ["forest"], "type": "scene", "bundle": "forest", "path": "Forest"},
            {"address": "level-1", "type": "data", "dataType": "Level", "bundle": "forest", "path": "level-1.json"},
            {"address": "tree", "labels": ["forest", "pictures"], "type": "texture", "bundle": "shared", "path": "tree.png"},
            {"address": "song", "type": "audio", "bundle": "shared", "path": "song.ogg"}
        ]
    })";
    const ContentCatalog catalog = ContentCatalog::Parse(text);
    EXPECT_EQ(catalog.Id(), "AddressablesMainContentCatalog");
    EXPECT_EQ(catalog.RemoteCatalogPath(), "{RemoteLoadPath.Url}/catalog.json");
    ASSERT_EQ(catalog.Bundles().size(), 2u);
    // 4294967296 is 2^32, one more than 32 bits can hold, so a size narrowed on the way would come
    // out as 0. The CRC beside it is the largest 32-bit value.
    EXPECT_EQ(catalog.Bundles()[0].size, 4294967296u);
    EXPECT_EQ(catalog.Bundles()[0].crc, 4294967295u);
    EXPECT_THAT(catalog.Bundles()[1].dependencies, ElementsAre("shared"));
    ASSERT_EQ(catalog.Entries().size(), 4u);
    EXPECT_EQ(catalog.Entries()[1].type, ContentType::Data);
    EXPECT_EQ(catalog.Entries()[1].dataType, "Level");
    // "level-1" has no "labels" field: a missing list is read as an empty one, whereas a field of
    // the wrong kind is refused.
    EXPECT_TRUE(catalog.Entries()[1].labels.empty());
    EXPECT_EQ(catalog.Entries()[3].type, ContentType::Audio);

    const ContentCatalog again = ContentCatalog::Parse(catalog.ToJson());
    // Comparing two written forms avoids depending on the layout of the text above. The checks
    // after it compare parsed values, since a field that ToJson left out would be absent from both
    // texts.
    EXPECT_EQ(again.ToJson(), catalog.ToJson());
    EXPECT_EQ(again.RemoteCatalogPath(), catalog.RemoteCatalogPath());
    EXPECT_EQ(again.Locate("forest"), catalog.Locate("forest"));
    EXPECT_EQ(again.Bundles()[0].size, 4294967296u);
}

TEST(ContentCatalog, RefusesMalformedCatalogsNamingTheFault) {
    // The smallest catalog that every case can spoil: bundle 1 depends on bundle 0, and there is
    // one entry to damage. The indexes used in the cases, such as bundles[1], rest on this order.
    const Json good = Catalog(Json::array({Bundle("a"), Bundle("b", {"a"})}), Json::array({Entry("x", "a")}));
    struct Case {
        const char* name;
        std::function<void(Json&)> spoil;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"not an object", [](Json& json) { json = Json::array(); }, "is not a JSON object"},
        {"no id", [](Json& json) { json.erase("id"); }, "'id' is missing"},
        {"id not a string", [](Json& json) { json["id"] = 3; }, "'id' is not a string"},
        {"no bundles", [](Json& json) { json.erase("bundles"); }, "'bundles' is missing"},
        {"entries not a list", [](Json& json) { json["entries"] = "x"; }, "'entries' is not a list"},
        {"bundle not an object", [](Json& json) { json["bundles"][0] = 1; }, "bundles[0]: is not an object"},
        {"negative size", [](Json& json) { json["bundles"][0]["size"] = -1; }, "'size' is not an integer"},
        {"fractional size", [](Json& json) { json["bundles"][0]["size"] = 1.5; }, "'size' is not an integer"},
        {"crc beyond 32 bits", [](Json& json) { json["bundles"][0]["crc"] = 4294967296u; }, "'crc' is not an integer"},
        {"empty load path", [](Json& json) { json["bundles"][0]["loadPath"] = ""; }, "'loadPath' is empty"},
        {"dependency not a string", [](Json& json) { json["bundles"][1]["dependencies"] = {1}; }, "not a string"},
        {"duplicate bundle", [](Json& json) { json["bundles"][1]["id"] = "a"; }, "the bundle id 'a' is used twice"},
        {"unknown dependency", [](Json& json) { json["bundles"][1]["dependencies"] = {"c"}; }, "dependency 'c' is not a bundle"},
        {"unknown type", [](Json& json) { json["entries"][0]["type"] = "sprite"; }, "the content type 'sprite' is unknown"},
        {"data without data type", [](Json& json) { json["entries"][0]["type"] = "data"; }, "'dataType' is missing"},
        {"labels not a list", [](Json& json) { json["entries"][0]["labels"] = "x"; }, "'labels' is not a list"},
        {"no path", [](Json& json) { json["entries"][0].erase("path"); }, "entries[0] ('x'): the field 'path' is missing"},
        {"unknown bundle", [](Json& json) { json["entries"][0]["bundle"] = "c"; }, "the bundle 'c' is not a bundle"},
        {"duplicate address", [](Json& json) { json["entries"].push_back(Entry("x", "b")); },
         "entries[1] ('x'): the address is used twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils its own copy, so one fault can't hide or cause the next.
        Json spoiled = good;
        c.spoil(spoiled);
        try {
            // An exception of another type isn't caught here and fails the test, so ContentError
            // is part of what is checked.
            Parse(spoiled);
            ADD_FAILURE() << "parsed";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
    // Shows that the refusals above came from the spoiling and not from the catalog they started
    // with.
    EXPECT_NO_THROW(Parse(good));
    // Text that breaks off must also surface as a ContentError, not as an exception of the JSON
    // library.
    EXPECT_THROW(ContentCatalog::Parse("{\"id\": "), ContentError);
}

TEST(ContentCatalog, LocatesAddressesAndLabelsInEntryOrder) {
    const ContentCatalog catalog = Parse(Catalog(Json::array({Bundle("a"), Bundle("b")}),
                                                 Json::array({Entry("red", "b", {"colours"}), Entry("colours", "a"),
                                                              Entry("blue", "a", {"sky", "colours"}), Entry("cloud", "a", {"sky"})})));
    std::vector<std::string> addresses;
    for (const ResourceLocation& location : catalog.Locate("colours")) addresses.push_back(location.primaryKey);
    // "colours" is a label of "red" and "blue" and the address of the second entry. The address
    // match gets no precedence: the order is that of the entries, and "cloud", which has only the
    // label "sky", is left out.
    EXPECT_THAT(addresses, ElementsAre("red", "colours", "blue"));

    const std::vector<ResourceLocation> blue = catalog.Locate("blue");
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_EQ(blue[0], (ResourceLocation{"blue", ContentType::Text, "", "a", "blue.txt"}));
    EXPECT_TRUE(catalog.Locate("green").empty());
    // An empty key matches nothing and is not an error, just like an unknown one.
    EXPECT_TRUE(catalog.Locate("").empty());
}

TEST(ContentCatalog, GathersTheBundlesOfAKeyWithTheirDependenciesOnce) {
    // c needs b and a; b needs a; d and e need each other.
    const ContentCatalog catalog =
        Parse(Catalog(Json::array({Bundle("a"), Bundle("b", {"a"}), Bundle("c", {"b", "a"}), Bundle("d", {"e"}), Bundle("e", {"d"})}),
                      Json::array({Entry("one", "c", {"all"}), Entry("two", "a", {"all"}), Entry("three", "d", {"all"})})));
    // Copies the ids out, so the order of the bundles can be compared as plain strings.
    const auto ids = [&](std::string_view key) {
        std::vector<std::string> out;
        for (const ContentBundleInfo* bundle : catalog.BundlesFor(key)) out.push_back(bundle->id);
        return out;
    };
    // "one" brings c, then b and a, which c needs; "two" adds nothing, as a is there already;
    // "three" brings d and then e. That e needs d again must not start an endless round, nor list
    // d twice.
    EXPECT_THAT(ids("all"), ElementsAre("c", "b", "a", "d", "e"));
    EXPECT_THAT(ids("two"), ElementsAre("a"));
    EXPECT_TRUE(ids("none").empty());
    std::vector<std::string> withDependencies;
    for (const ContentBundleInfo* bundle : catalog.BundleWithDependencies("e")) withDependencies.push_back(bundle->id);
    // Starting from the other end of the circle puts e first: the bundle asked for comes before
    // its dependencies.
    EXPECT_THAT(withDependencies, ElementsAre("e", "d"));
}

}  // namespace
}  // namespace platform::testing
