/*
 * Tests how a host message becomes a GameMetadata record and how a game id leads to a name and a
 * handler. Parse gives a record, gives nothing for a JSON null, or throws GameMetadataError; the
 * loader passes accepted records on to its subscribers. The database test converts two lists,
 * paired by position, into keyed entries and back. The last test swaps in a loader that records
 * its input, so the text GameInitializer builds can be compared exactly and then fed to the real
 * parser.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/GameDatabase.h"
#include "host/GameIdExtensions.h"
#include "host/GameInitializer.h"
#include "host/GameMetadataLoader.h"
#include "platform/util/EngineLog.h"

namespace host {
namespace {

TEST(GameMetadataTest, MessagesReadIntoTheRecord) {
    struct Case {
        const char* json;
        GameMetadata expected;
    };
    // An id may be a name in any case, a number, or a number in quotes. An undefined number such
    // as 42 is kept here and refused only when a name or handler is asked for. A missing or null
    // id reads as linavo, and an empty load_path stays distinct from an absent one.
    const Case cases[] = {
        {R"({"game_id": "memory", "app_language": "en", "load_path": "https://cdn/x"})", {GameId::memory, "https://cdn/x", "en"}},
        {R"({"game_id": "Coloring_Book"})", {GameId::coloring_book, std::nullopt, std::nullopt}},
        {R"({"game_id": "7"})", {GameId::pipoloop, std::nullopt, std::nullopt}},
        {R"({"game_id": 8, "load_path": ""})", {GameId::piano, "", std::nullopt}},
        {R"({"game_id": 42})", {static_cast<GameId>(42), std::nullopt, std::nullopt}},
        {R"({"app_language": "de", "other": [1]})", {GameId::linavo, std::nullopt, "de"}},
        {R"({"game_id": null, "app_language": null})", {GameId::linavo, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        const auto parsed = GameMetadataLoader::Parse(c.json);
        ASSERT_TRUE(parsed.has_value()) << c.json;
        EXPECT_EQ(*parsed, c.expected) << c.json;
    }
    EXPECT_FALSE(GameMetadataLoader::Parse("null").has_value());
}

TEST(GameMetadataTest, TextThatDoesNotFitIsRefused) {
    // The last two numbers guard the narrowing to the id's type: 18446744073709551615 is 2^64 - 1
    // and would turn into -1 if simply cut to 32 bits.
    for (const char* json : {"", "{", "not json", "[]", "42", R"({"game_id": "chess"})", R"({"game_id": 1.5})", R"({"game_id": {"a": 1}})",
                             R"({"app_language": 3})", R"({"game_id": 99999999999})", R"({"game_id": 18446744073709551615})"}) {
        EXPECT_THROW(GameMetadataLoader::Parse(json), GameMetadataError) << json;
    }
}

// Errors name the value escaped and cut short, so a NUL or a huge value neither cuts nor floods the line.
TEST(GameMetadataTest, NulCharactersAndHugeMessagesAreRefusedWithShortLines) {
    const std::string longId(60000, 'x');
    std::string manyKeys = R"({"game_id": "pet")";
    for (int i = 0; i < 40000; ++i) manyKeys += ",\"extra" + std::to_string(i) + "\":1";
    manyKeys += "}";
    const std::pair<std::string, std::string> cases[] = {
        {R"({"game_id":"memory","app_language":"en\u0000GB"})", R"("app_language" "en\u0000GB" holds a NUL character)"},
        {R"({"game_id":"memory","load_path":"https://cdn/\u0000"})", R"("load_path" "https://cdn/\u0000" holds a NUL character)"},
        {R"({"game_id":"mem\u0000ory"})", R"("game_id" "mem\u0000ory" names no game)"},
        {R"({"game_id":")" + longId + "\"}", "\"game_id\" \"" + std::string(80, 'x') + "\"... (60000 bytes) names no game"},
        {R"({"game_id":")" + std::string(10'000'000, 'x') + "\"}", "is 10000014 bytes, more than the 65536 a message may hold"},
        {manyKeys, "more than the 65536 a message may hold"},
    };
    for (const auto& [json, message] : cases) {
        try {
            GameMetadataLoader::Parse(json);
            // ADD_FAILURE records the failure without leaving the loop, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted: " << json.substr(0, 80);
        } catch (const GameMetadataError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            EXPECT_LT(std::string(error.what()).size(), 200u);
        }
    }
    std::string wideButSmall = R"({"game_id": "pet")";
    // A key takes at most 14 bytes here, so 3000 of them stay near 42000 and below the limit of
    // 65536.
    for (int i = 0; i < 3000; ++i) wideButSmall += ",\"extra" + std::to_string(i) + "\":1";
    EXPECT_EQ(GameMetadataLoader::Parse(wideButSmall + "}")->gameId, GameId::pet) << "unread keys are fine below the limit";
}

TEST(GameMetadataTest, EveryLoadNotifiesEvenWhenEqualAndABadOneNotifiesNothing) {
    GameMetadataLoader loader;
    int notified = 0;
    platform::Subscription subscription = loader.GameMetadata().Subscribe([&](const auto&) { ++notified; });
    EXPECT_EQ(notified, 1) << "the empty value replays";
    loader.LoadFromJson(R"({"game_id": "pet"})");
    loader.LoadFromJson(R"({"game_id": "pet"})");
    EXPECT_THROW(loader.LoadFromJson("{oops"), GameMetadataError);
    // One replay and two good loads make three; the failed load adds none and leaves the last good
    // value in place.
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(loader.GameMetadata().Value()->gameId, GameId::pet);
}

TEST(GameIdTest, NamesAndHandlersOfEveryGame) {
    struct Case {
        GameId id;
        const char* name;
        const char* installerScene;
    };
    const Case cases[] = {{GameId::linavo, "linavo", "LinavoInstallerScene"},
                          {GameId::voxel, "voxel", "VoxelInstallerScene"},
                          {GameId::coloring_book, "coloring_book", "ColoringBookInstallerScene"},
                          {GameId::pet, "pet", ""},
                          {GameId::memory, "memory", "MemoryInstallerScene"},
                          {GameId::puzzle, "puzzle", "PuzzleGameInstaller"},
                          {GameId::giftaroo, "giftaroo", ""},
                          {GameId::pipoloop, "pipoloop", "PipoloopInstaller"},
                          {GameId::piano, "piano", "PianoInstallerScene"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameIdExtensions::GameIdToString(c.id), c.name);
        auto config = std::make_shared<gamesframework::GameConfig>();
        // The label differs from the game's name, so the check below shows that the handler takes
        // its bundle from the config.
        config->bundleId = std::string(c.name) + "-label";
        const auto handler = GameIdExtensions::CreateGameHandler(c.id, config, nullptr);
        EXPECT_EQ(handler->GameInstallerScene(), c.installerScene) << c.name;
        EXPECT_EQ(handler->BundleId(), config->bundleId);
    }
    try {
        GameIdExtensions::GameIdToString(static_cast<GameId>(9));
        FAIL() << "9 is no game";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "GameId: Game id 9 is invalid");
    }
    EXPECT_THROW(GameIdExtensions::CreateGameHandler(static_cast<GameId>(-1), nullptr, nullptr), std::invalid_argument);
}

TEST(GameDatabaseTest, ListsAndDictionaryConvertBothWays) {
    auto config = [](std::string id) {
        auto made = std::make_shared<gamesframework::GameConfig>();
        made->gameId = std::move(id);
        return made;
    };
    platform::LogCapture log;
    GameDatabase database;
    auto a = config("x");
    auto b = config("x");
    database.games = {{a, b, nullptr}};
    database.gameIds = {{"x", "x", "z"}};
    // Entries pair up by position. The second "x" repeats a key and the third game is null, so
    // both end up as null entries keyed by their index, "null1" and "null2".
    database.OnAfterDeserialize();
    ASSERT_EQ(database.Games().size(), 3u);
    EXPECT_EQ(database.Games()[0], (GameDatabase::Entry{"x", a}));
    EXPECT_EQ(database.Games()[1], (GameDatabase::Entry{"null1", nullptr}));
    EXPECT_EQ(database.Games()[2], (GameDatabase::Entry{"null2", nullptr}));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);

    database.Games() = {{"first", config("A")}, {"second", nullptr}, {"third", config("")}};
    database.OnBeforeSerialize();
    // Written back, the id comes from the config and not from the entry's key, so "first" becomes
    // "A". Entries without a usable id are numbered by their own counter, starting at "null0", not
    // by position.
    EXPECT_EQ(*database.gameIds, (std::vector<std::optional<std::string>>{"A", "null0", "null1"}));
    EXPECT_EQ(database.games->size(), 3u);

    // An absent list must clear the entries of the previous round instead of leaving them.
    database.gameIds.reset();
    database.OnAfterDeserialize();
    EXPECT_TRUE(database.Games().empty());
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// Keeps each text unparsed, so the test sees exactly what was sent.
struct RecordingLoader : IGameMetadataLoader {
    Value& GameMetadata() override { return value; }
    void LoadFromJson(const std::string& json) override { texts.push_back(json); }
    Value value;
    std::vector<std::string> texts;
};

// Does nothing; it only fills the second argument of Construct.
struct NoSceneLoader : IGameSceneLoader {
    void LoadGame(const host::GameMetadata&) override {}
};

TEST(GameInitializerTest, TheEditorAidSendsTheFieldsAsAOneLineMessage) {
    RecordingLoader loader;
    NoSceneLoader scenes;
    GameInitializer initializer;
    initializer.Construct(loader, scenes);
    initializer.gameId = GameId::coloring_book;
    initializer.locale = "pt-BR";
    initializer.EditorSetGameMetadata();
    ASSERT_EQ(loader.texts.size(), 1u);
    EXPECT_EQ(loader.texts[0], R"({"game_id":"coloring_book", "app_language":"pt-BR"})");
    EXPECT_EQ(GameMetadataLoader::Parse(loader.texts[0])->gameId, GameId::coloring_book);

    // The name lookup throws for 12 before any text reaches the loader.
    initializer.gameId = static_cast<GameId>(12);
    EXPECT_THROW(initializer.EditorSetGameMetadata(), std::invalid_argument);
    EXPECT_EQ(loader.texts.size(), 1u) << "an undefined id sends nothing";
}

}  // namespace
}  // namespace host
