/*
 * Covers how an id becomes a clip and how tables join and leave the manager. A lookup goes through
 * the shared table, then the registered tables in order, and asks the localized assets last.
 * Tables register when their object becomes active and leave when it is switched off, so tests
 * drive this with SetActive, and a table that brings music also replaces the manager's current
 * music and volume.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AudioTest.h"

namespace gamesframework::testing::audio {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using AudioTables = AudioTest;

TEST_F(AudioTables, AnIdIsLookedUpInTheSharedTableThenTheRegisteredTablesInOrderThenTheLocalizedAssets) {
    // "a" now exists in the shared table, in the first one and among the localized clips, so the
    // result shows which wins. "b" is in both registered tables, "c" only in the second, and "loc"
    // in none.
    localization.clips["a"] = Clip("localized-a");
    localization.clips["loc"] = Clip("localized");
    struct Case {
        const char* id;
        const char* clip;
        float volume;
    };
    for (const Case& c : {Case{"a", "shared-a", 1.0f}, Case{"b", "first-b", 1.0f}, Case{"c", "second-c", 1.0f}, Case{"long", "long", 0.8f},
                          Case{"loc", "localized", 1.0f}}) {
        std::optional<AudioData> data = manager->GetAudioDataById(c.id);
        ASSERT_TRUE(data) << c.id;
        EXPECT_EQ(data->Id, c.id);
        EXPECT_EQ(data->Audio->Name(), c.clip) << c.id;
        EXPECT_EQ(data->Volume, c.volume) << c.id;
    }
    EXPECT_THAT(localization.requests, ElementsAre("loc@")) << "only a miss in every table asks the localized assets";
    EXPECT_THAT(Logs().Entries(), IsEmpty());
}

TEST_F(AudioTables, ALocalizedClipIsAskedForEachTimeInTheNamedTableAndAMissIsLoggedAtInfo) {
    localization.clips["loc"] = Clip("localized");
    manager->SetAssetTableName("Sounds");
    ASSERT_TRUE(manager->GetAudioDataById("loc"));
    // The second lookup of the same id sends a second request, as the expected list shows:
    // localized results are not kept.
    ASSERT_TRUE(manager->GetAudioDataById("loc"));
    EXPECT_FALSE(manager->GetAudioDataById("nowhere"));
    EXPECT_THAT(localization.requests, ElementsAre("loc@Sounds", "loc@Sounds", "nowhere@Sounds"));
    ASSERT_EQ(Logs().Entries().size(), 1u);
    EXPECT_EQ(Logs().Entries()[0].level, logger::Level::Info);
    EXPECT_EQ(Logs().Entries()[0].msg, "Audio error. Clip not found: nowhere");

    EXPECT_EQ(manager->Play("nowhere", false, 1.0f), nullptr);
    manager->Stop("nowhere");
    // One entry from the lookup above, one from Play and one from Stop.
    EXPECT_EQ(Logs().Entries().size(), 3u) << "starting and stopping resolve the id the same way";
}

TEST_F(AudioTables, ATableIsRegisteredWhileEnabledAndSetsTheCurrentMusic) {
    auto defaultMusic = Clip("default");
    manager->_bgm = defaultMusic;
    // Makes `_bgm` the current music again; the manager falls back to it in the same way once the
    // table below is switched off.
    manager->UnregisterAudioDataCollectionBgm();
    auto tableMusic = Clip("table-music");
    AudioDataCollection& table =
        AddTable("Level(Clone)(Clone)", {{"b", Clip("level-b")}, {"x", Clip("x1")}, {"x", Clip("x2")}}, true, tableMusic, 0.7f);
    EXPECT_EQ(table.GetGameObject().Name(), "Level");
    EXPECT_EQ(table.GetAudioDataById("x")->Audio->Name(), "x2") << "a repeated id keeps the last record";
    EXPECT_EQ(table.GetAudioDataById("y"), nullptr);
    ASSERT_EQ(manager->AudioDataCollections().size(), 3u);
    EXPECT_EQ(manager->AudioDataCollections()[2].Get(), &table);
    EXPECT_EQ(manager->CurrentBackgroundMusic(), tableMusic);
    EXPECT_EQ(manager->BackgroundVolume(), 0.7f);

    // Of the tables left, "Second" was registered before "Level", so "b" now comes from it and not
    // from "Level".
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(manager->GetAudioDataById("b")->Audio->Name(), "second-b") << "a disabled table is no longer asked";
    table.GetGameObject().SetActive(false);
    EXPECT_EQ(manager->CurrentBackgroundMusic(), defaultMusic);
    EXPECT_EQ(manager->BackgroundVolume(), 0.7f) << "the copied volume stays";
    ASSERT_EQ(manager->AudioDataCollections().size(), 1u);
    EXPECT_EQ(manager->AudioDataCollections()[0].Get(), second);
}

TEST_F(AudioTables, ATableWithoutItsManagerNeitherRegistersNorTouchesTheMusic) {
    // Without injection the table never receives the manager, so waking it has nothing to register
    // with.
    AddTable("Lonely", {{"z", Clip("z")}}, false, Clip("lonely-music"));
    EXPECT_EQ(manager->AudioDataCollections().size(), 2u);
    EXPECT_EQ(manager->CurrentBackgroundMusic(), nullptr);
    EXPECT_FALSE(manager->GetAudioDataById("z"));
}

TEST_F(AudioTables, ATableRegisteredTwiceIsListedTwiceAndUnregisteringRemovesOneListing) {
    manager->RegisterAudioDataCollection(*first);
    ASSERT_EQ(manager->AudioDataCollections().size(), 3u);
    manager->UnregisterAudioDataCollection(*first);
    ASSERT_EQ(manager->AudioDataCollections().size(), 2u);
    // The list was first, second, first. Removal takes the earliest match, which leaves the table
    // in last place, so "b" would now be found in the second table.
    EXPECT_EQ(manager->AudioDataCollections()[0].Get(), second);
    EXPECT_EQ(manager->AudioDataCollections()[1].Get(), first);
}

}  // namespace
}  // namespace gamesframework::testing::audio
