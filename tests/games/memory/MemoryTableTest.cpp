#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bundles/IBundleManager.h"
#include "games/memory/ArrayUtils.h"
#include "games/memory/MemoryCard.h"
#include "games/memory/MemoryGameController.h"
#include "games/memory/MemoryGameLevelButton.h"
#include "games/memory/MemoryGameLevelController.h"
#include "games/memory/MemoryPack.h"
#include "games/memory/MemoryTableScene.h"
#include "games/memory/ScreenUtils.h"
#include "games/memory/VictoryAnimationManager.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/ParticleSystem.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/services/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/StandaloneInputModule.h"
#include "tests/games/memory/MemoryTestSupport.h"

namespace games::memory {
namespace {

using logger::Level;
using ::testing::Contains;
using ::testing::ElementsAre;

// The setting that carries the deal size from one visit to the next. Tests read it with -1 as
// default, a value that no win stores, so an absent entry is noticed.
constexpr const char* kKey = MemoryGameController::kNumberOfPlayableCardsKey;

// Pictures for every asset name but the missing ones, 16 x 8 pixels, a frame after they are asked
// for; a missing one fails its fetch as the bundle layer does.
class PictureBundles : public bundles::IBundleManager {
public:
    // Asset names without the label, such as memory_card_13. A fetch consults the set when its
    // frame has passed, so a test fills it before loading the table.
    std::set<std::string> missing;

    // The methods of this group only satisfy the interface; they answer at once with a fixed
    // result and touch no state.
    platform::Task<bool> UnLoadAddressableAsset(std::string) override { co_return true; }
    platform::Task<bool> UnLoadAllAddressableAssets(bundles::BundleProviderType) override { co_return true; }
    platform::Task<bool> LoadAddressableScene(std::string, std::string, platform::LoadSceneMode, bundles::ProgressCallback) override {
        co_return false;
    }
    platform::Task<bool> UnLoadAddressableScene(std::string, std::string) override { co_return false; }
    platform::Task<bool> UnLoadAllAddressableScenes(std::string) override { co_return false; }
    platform::Task<bool> DownloadAllAddressableAssets(std::string, bundles::ProgressCallback) override { co_return true; }
    platform::Task<bool> DeleteAllAddressableAssets(std::string) override { co_return true; }
    platform::Task<bool> CheckAddressableAssetsDownloaded(std::string) override { co_return true; }

protected:
    platform::Task<bool> LoadAssetByKey(std::string, std::string, std::string, platform::AssetType) override { co_return false; }
    platform::Task<bool> LoadAssetByName(std::string, std::string assetName, platform::AssetType) override {
        co_return !missing.contains(assetName);
    }
    platform::Task<bool> LoadAllAssets(std::string, platform::AssetType) override { co_return false; }
    // The strings are taken by value so that they live in the coroutine and are still valid after
    // the wait. The exception is thrown after that frame, so a failure arrives as late as a
    // picture does.
    platform::Task<std::shared_ptr<platform::Asset>> GetAsset(std::string addressableId, std::string name) override {
        co_await platform::NextFrame();
        if (missing.contains(name)) throw std::runtime_error("Asset " + addressableId + "/" + name + " is not loaded");
        co_return std::make_shared<platform::Texture2D>(name, 16, 8);
    }
};

// The table scene over a pack of test pictures ("Test", label "memory_test"), with short test clips
// for the table's sounds (the intro plays for a minute).
class MemoryTableTest : public testing::MemoryAudioTest {
protected:
    // The frame limit has to cover the longest single wait: after a win, Land runs through some
    // 300 frames of celebration, then the collecting of the cards and the next deal.
    MemoryTableTest()
        : MemoryAudioTest({{"Flip"}, {"Wrong"}, {"Right"}, {"Victory"}, {"Handing"}, {"Withdraw"}, {"MemoryIntro", 60000}},
                          /*maxFrames=*/900) {
        Boot();
    }
    ~MemoryTableTest() override { Shutdown(); }

    // Shared by the constructor and Restart, so everything tied to one engine is set up here:
    // audio, scenes and the pack.
    void Boot() {
        InstallAudio();
        RegisterMemoryTableScene(engine());
        // An empty scene whose only use is to make the engine unload the table in Leave.
        engine().Scenes().Register("Elsewhere", [](platform::SceneBuilder&) {});
        std::vector<std::string> pictures;
        // The list index is the pair's identifier while the names count from 1, so pair 0 shows
        // memory_card_01 and pair 12 shows memory_card_13.
        for (int i = 1; i <= 20; ++i) pictures.push_back((i < 10 ? "memory_card_0" : "memory_card_") + std::to_string(i));
        pack = std::make_shared<MemoryPack>(MemoryInfo{"memory_thumb", "memory_test", pictures, "Test"});
        pack->Construct(bundles);
        // The table takes its pack from this static, so it is set before any LoadTable. Tests
        // without a pack clear it again after the fixture is built.
        MemoryGameController::selectedPack = pack;
    }
    void Shutdown() {
        // The scenes are unloaded while the pack is still selected, so the table does not lose it
        // during its own teardown.
        engine().GetSceneManager().UnloadEverything();
        MemoryGameController::selectedPack = nullptr;
    }
    // A fresh engine; the screen size is set before anything asks for the layout units.
    void Restart(int width = 1280, int height = 720) {
        // The old engine is shut down before it is replaced. The controller and level pointers of
        // an earlier LoadTable are stale from here until the next one.
        Shutdown();
        RestartEngine();
        SetScreen(width, height);
        Boot();
    }
    void SetScreen(int width, int height) {
        engine().Device().screenWidth = width;
        engine().Device().screenHeight = height;
    }
    platform::StoredSettings& Settings() { return engine().Settings(); }

    // Opens the table; it makes its cards at once and deals in the next frame.
    void LoadTable() {
        engine().GetSceneManager().LoadSceneAsync(kMemoryTableScene);
        Frame();
        platform::GameObject* object = platform::GameObject::Find("MemoryGameController");
        ASSERT_NE(object, nullptr);
        // Plain pointers into the scene: they hold until the table is unloaded, which is why Leave
        // clears them.
        controller = object->GetComponent<MemoryGameController>();
        level = controller->_levelController.Get();
        ASSERT_NE(level, nullptr);
    }
    void Leave() {
        engine().GetSceneManager().LoadSceneAsync("Elsewhere");
        Frame();
        controller = nullptr;
        level = nullptr;
    }

    // Reads the controller afresh on each check and therefore needs a loaded table.
    void RunUntilState(GameState state) {
        RunUntil([&] { return controller->State() == state; });
    }
    // Returns at once if the table is already in play. It can follow a win or a size press
    // directly, because both have moved the state away from Playing by the time they return.
    void Land() { RunUntilState(GameState::Playing); }

    // A snapshot of the current deal. A later deal may use other cards, so tests ask again after
    // each one.
    std::vector<MemoryCard*> Dealt() const {
        std::vector<MemoryCard*> cards;
        for (const auto& card : controller->PlayableCards()) cards.push_back(card.Get());
        return cards;
    }
    // Two cards for a dealt pair, none for a pair that is not on the table.
    std::vector<MemoryCard*> Pair(int identifier) const {
        std::vector<MemoryCard*> cards;
        for (MemoryCard* card : Dealt()) {
            if (card->Identifier() == identifier) cards.push_back(card);
        }
        return cards;
    }
    // Each identifier once in ascending order, because it passes through a set. Four cards
    // therefore give two entries.
    std::vector<int> DealtPairs() const {
        std::set<int> pairs;
        for (MemoryCard* card : Dealt()) pairs.insert(card->Identifier());
        return {pairs.begin(), pairs.end()};
    }
    // Calls the card's handler directly and bypasses the event system; the touch test covers the
    // way through it.
    static void Press(MemoryCard& card) {
        platform::PointerEventData data;
        card.OnPointerDown(data);
    }
    // Turns both cards of a dealt pair and waits until the table has taken the match.
    void MatchPair(int identifier) {
        std::vector<MemoryCard*> cards = Pair(identifier);
        ASSERT_EQ(cards.size(), 2u);
        Press(*cards[0]);
        Press(*cards[1]);
        // Both parts are needed. FirstCardPressed is also false before the first turn has ended,
        // and two face-up cards may still be waiting for the table to compare them.
        RunUntil([&] {
            return cards[0]->State() == CardState::FaceUp && cards[1]->State() == CardState::FaceUp && !controller->FirstCardPressed();
        });
    }
    // Expects a table in play with no pair turned yet. The state is checked without another frame,
    // so the celebration has to begin in the step that takes the last match.
    void WinDeal() {
        for (int pair : DealtPairs()) MatchPair(pair);
        EXPECT_EQ(controller->State(), GameState::PlayingVictory);
    }
    // Wins the deal and waits until the next one has landed.
    void PlayDeal() {
        WinDeal();
        Land();
    }
    MemoryGameLevelButton& Minus() const { return *level->_decLevelButton; }
    MemoryGameLevelButton& Plus() const { return *level->_incLevelButton; }
    static bool Clickable(const MemoryGameLevelButton& button) { return button.button->Interactable(); }
    static float Alpha(const MemoryGameLevelButton& button) { return button.image->color.a; }

    PictureBundles bundles;
    std::shared_ptr<MemoryPack> pack;
    MemoryGameController* controller = nullptr;
    MemoryGameLevelController* level = nullptr;
};

// --- deal sizes

struct DealSizeCase {
    // Empty means that the setting is absent, which is a different case from a stored number that
    // is out of range.
    std::optional<int> stored;
    int size;
    int rows;
    int columns;
    // The neighbouring sizes, limited at the ends: after 20 comes 20 again, and below 4 stays 4.
    int next;
    int previous;

    // gtest finds this overload and uses it when it prints a failing case. An absent setting is
    // printed as 0.
    friend void PrintTo(const DealSizeCase& c, std::ostream* os) { *os << "stored " << c.stored.value_or(0) << ", size " << c.size; }
};

class MemoryTableDealSizeTest : public MemoryTableTest, public ::testing::WithParamInterface<DealSizeCase> {};

// With a stored 12, for example, the table has 3 rows, 4 columns and 6 pairs. The win stores 8,
// this visit stays at 12, and the next visit deals 8 cards.
TEST_P(MemoryTableDealSizeTest, TheStoredSizeGivesTheGridAndAWinStoresTheSizeBelow) {
    const DealSizeCase& c = GetParam();
    if (c.stored) Settings().SetInt(kKey, *c.stored);
    LoadTable();
    Land();

    const std::vector<MemoryCard*> dealt = Dealt();
    ASSERT_EQ(dealt.size(), static_cast<size_t>(c.size));
    // Coordinates are rounded to thousandths before they are counted, so tiny float differences
    // within a row or column do not add extra ones.
    std::set<long> columns, rows;
    std::map<int, int> cardsOfPair;
    for (MemoryCard* card : dealt) {
        columns.insert(std::lround(card->InGamePosition().x * 1000.0f));
        rows.insert(std::lround(card->InGamePosition().y * 1000.0f));
        ++cardsOfPair[card->Identifier()];
    }
    EXPECT_EQ(rows.size(), static_cast<size_t>(c.rows));
    EXPECT_EQ(columns.size(), static_cast<size_t>(c.columns));
    EXPECT_EQ(cardsOfPair.size(), static_cast<size_t>(c.size / 2));
    for (const auto& [pair, count] : cardsOfPair) EXPECT_EQ(count, 2) << "pair " << pair;
    EXPECT_EQ(level->NumberOfPlayableCards(), c.size);
    EXPECT_EQ(level->NextLevel(), c.next);
    EXPECT_EQ(level->PreviousLevel(), c.previous);

    WinDeal();
    EXPECT_EQ(Settings().GetInt(kKey, -1), c.previous);
    // A second settings object over the same file sees only what has been written out, so a value
    // held just in memory would fail here.
    EXPECT_EQ(platform::StoredSettings(Settings().File()).GetInt(kKey, -1), c.previous) << "saved at once";
    EXPECT_EQ(level->NumberOfPlayableCards(), c.size) << "this visit goes on at the won size";

    Leave();
    LoadTable();
    Land();
    EXPECT_EQ(Dealt().size(), static_cast<size_t>(c.previous)) << "the next visit starts at the stored size";
}

// A stored number between two sizes falls to the lower one, 10 to 8 and 19 to 16. Numbers below
// the range give 4 and numbers above it give 20.
INSTANTIATE_TEST_SUITE_P(MemoryTable, MemoryTableDealSizeTest,
                         ::testing::Values(DealSizeCase{std::nullopt, 4, 2, 2, 6, 4}, DealSizeCase{4, 4, 2, 2, 6, 4},
                                           DealSizeCase{6, 6, 2, 3, 8, 4}, DealSizeCase{8, 8, 2, 4, 12, 6},
                                           DealSizeCase{12, 12, 3, 4, 16, 8}, DealSizeCase{16, 16, 4, 4, 20, 12},
                                           DealSizeCase{20, 20, 4, 5, 20, 16},
                                           // Stored values the game never writes.
                                           DealSizeCase{-3, 4, 2, 2, 6, 4}, DealSizeCase{2, 4, 2, 2, 6, 4},
                                           DealSizeCase{10, 8, 2, 4, 12, 6}, DealSizeCase{19, 16, 4, 4, 20, 12},
                                           DealSizeCase{25, 20, 4, 5, 20, 16}),
                         [](const ::testing::TestParamInfo<DealSizeCase>& info) {
                             const DealSizeCase& c = info.param;
                             if (!c.stored) return std::string("Absent");
                             // Test names may hold only letters, digits and underscores, so the
                             // sign is spelled out: -3 becomes Minus3.
                             return (*c.stored < 0 ? "Minus" + std::to_string(-*c.stored) : "Stored" + std::to_string(*c.stored));
                         });

TEST_F(MemoryTableTest, TwoWinsGrowTheTableAndASizePressStartsTheCountAgain) {
    LoadTable();
    Land();
    // Two wins at one size lead to the next, and the count then returns to 0. The steps below go
    // 4, 6, 8 by the plus button, 6 by the minus button, and 8 again after two more wins.
    PlayDeal();
    EXPECT_EQ(level->NumberOfPlayableCards(), 4);
    EXPECT_EQ(controller->NumberOfLevelCompleted(), 1);
    PlayDeal();
    EXPECT_EQ(level->NumberOfPlayableCards(), 6) << "two wins at 4";
    EXPECT_EQ(controller->NumberOfLevelCompleted(), 0);

    PlayDeal();
    EXPECT_EQ(controller->NumberOfLevelCompleted(), 1);
    ASSERT_TRUE(Plus().button->Press());
    Land();
    EXPECT_EQ(level->NumberOfPlayableCards(), 8);
    EXPECT_EQ(controller->NumberOfLevelCompleted(), 0) << "the press starts the count again";
    // A single win at 8 leaves the count at 1; the minus press that follows has to drop it, or the
    // next size change would come one win too early.
    PlayDeal();
    EXPECT_EQ(level->NumberOfPlayableCards(), 8);
    ASSERT_TRUE(Minus().button->Press());
    Land();
    EXPECT_EQ(level->NumberOfPlayableCards(), 6);
    PlayDeal();
    PlayDeal();
    EXPECT_EQ(level->NumberOfPlayableCards(), 8) << "two wins at 6 after the press";
    // A win stores the size below the one just won. The growth to 8 itself stores nothing, so the
    // 4 from the last win at 6 remains.
    EXPECT_EQ(Settings().GetInt(kKey, -1), 4) << "the last win was at 6";
    // Counts wins across sizes and button presses: two at 4, one at 6, one at 8 and two more at 6.
    // The number in the log line below is this total, not a deal size.
    EXPECT_EQ(controller->FinishedLevels(), 6);
    EXPECT_TRUE(logs.destination->LoggedExactly(Level::Info, "Level has changed to: 6"));
}

TEST_F(MemoryTableTest, TwentyStaysTwentyAndOnlyTheMinusButtonWorksThere) {
    Settings().SetInt(kKey, 20);
    LoadTable();
    Land();
    EXPECT_FALSE(Clickable(Plus()));
    EXPECT_TRUE(Clickable(Minus()));
    // Two wins would normally enlarge the table. At 20 they change nothing, while the stored size
    // still becomes 16.
    PlayDeal();
    PlayDeal();
    EXPECT_EQ(level->NumberOfPlayableCards(), 20);
    EXPECT_EQ(Dealt().size(), 20u);
    EXPECT_EQ(Settings().GetInt(kKey, -1), 16);
}

TEST_F(MemoryTableTest, PairTwelveIsInEveryDealAtEverySize) {
    LoadTable();
    for (int size : {4, 6, 8, 12, 16, 20}) {
        // Calls the level controller directly, so hundreds of deals can be drawn without running
        // the animations of any.
        level->Setup(size);
        std::set<std::vector<int>> distinctDeals;
        for (int deal = 0; deal < 60; ++deal) {
            const std::vector<platform::Ref<MemoryCard>> dealt = level->SetupCardsPlayMode(controller->Cards());
            ASSERT_EQ(dealt.size(), static_cast<size_t>(size));
            std::vector<int> pairs;
            for (const auto& card : dealt) pairs.push_back(card->Identifier());
            EXPECT_THAT(pairs, Contains(MemoryGameLevelController::kAlwaysDealtPair)) << "size " << size << ", deal " << deal;
            // The list keeps the order of the cards. At 4 cards only 19 other pairs can join pair
            // 12, so more than 30 distinct lists require the order to vary and not just the choice
            // of pairs.
            distinctDeals.insert(pairs);
        }
        EXPECT_GT(distinctDeals.size(), 30u) << "size " << size << ": the deals vary";
    }
}

TEST_F(MemoryTableTest, DealsComeFromTheEnginesRandomSource) {
    auto firstDeal = [&](uint32_t seed) {
        // The seed is set before the table loads, because the deal draws from the engine's source
        // soon after. Size 20 gives ten pairs in twenty places, so two seeds are very unlikely to
        // agree by chance.
        engine().GetRandom().SetSeed(seed);
        Settings().SetInt(kKey, 20);
        LoadTable();
        std::vector<int> pairs;
        RunUntilState(GameState::DealingCards);
        for (MemoryCard* card : Dealt()) pairs.push_back(card->Identifier());
        return pairs;
    };
    const std::vector<int> seeded = firstDeal(7);
    // A fresh engine between the runs, so nothing but the seed links one deal to the other.
    Restart();
    EXPECT_EQ(firstDeal(7), seeded) << "the same seed deals the same table";
    Restart();
    EXPECT_NE(firstDeal(8), seeded);
}

// --- layout

struct LayoutCase {
    int width;
    int height;
    int size;
    // The expected local scale of a card in x, where 1 is full size.
    float scale;

    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.width << "x" << c.height << ", " << c.size << " cards"; }
};

class MemoryTableLayoutTest : public MemoryTableTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MemoryTableLayoutTest, CardsAreScaledToFitTheScreen) {
    const LayoutCase& c = GetParam();
    // Has to come before LoadTable: the layout units are computed at their first use and then kept
    // for the engine's lifetime.
    SetScreen(c.width, c.height);
    Settings().SetInt(kKey, c.size);
    LoadTable();
    Land();
    // Half the screen's width in world units: layout units times MINIGAME_SCALE.
    const float halfWidth = ScreenUtils::Instance().BaseWidth() * ScreenUtils::MINIGAME_SCALE / 2.0f;
    for (MemoryCard* card : Dealt()) {
        EXPECT_NEAR(card->GetTransform().LocalScale().x, c.scale, 1e-5f);
        EXPECT_EQ(card->GetTransform().LocalScale().z, 1.0f);
        EXPECT_EQ(card->GetTransform().LocalPosition(), card->InGamePosition()) << "landed on its place";
        // A card is 580 layout units wide at full scale. At 0.555 that makes 321.9, so its edge
        // lies 160.95 units from its centre before the conversion to world units.
        const float halfCard = c.scale * 580.0f * ScreenUtils::MINIGAME_SCALE / 2.0f;
        EXPECT_LT(std::abs(card->InGamePosition().x) + halfCard, halfWidth);
        EXPECT_LT(card->InGamePosition().y + halfCard, 4.8f - 240.0f * ScreenUtils::MINIGAME_SCALE) << "the top margin is kept";
    }
}

// The two screens differ only at eight cards, where the narrower one needs 0.865 and the wider one
// keeps full size. On both, 16 and 20 cards share one scale.
INSTANTIATE_TEST_SUITE_P(
    MemoryTable, MemoryTableLayoutTest,
    ::testing::Values(LayoutCase{2048, 1536, 4, 1.0f}, LayoutCase{2048, 1536, 6, 1.0f}, LayoutCase{2048, 1536, 8, 0.865f},
                      LayoutCase{2048, 1536, 12, 0.74f}, LayoutCase{2048, 1536, 16, 0.555f}, LayoutCase{2048, 1536, 20, 0.555f},
                      LayoutCase{2560, 1600, 4, 1.0f}, LayoutCase{2560, 1600, 6, 1.0f}, LayoutCase{2560, 1600, 8, 1.0f},
                      LayoutCase{2560, 1600, 12, 0.74f}, LayoutCase{2560, 1600, 16, 0.555f}, LayoutCase{2560, 1600, 20, 0.555f}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        // The name depends on the width alone, so a third screen size would need its own branch or
        // its names would clash.
        return (info.param.width == 2048 ? std::string("FourByThree") : std::string("SixteenByTen")) + std::to_string(info.param.size);
    });

TEST_F(MemoryTableTest, FourCardsOnAFourByThreeScreenSitOnTheirGrid) {
    SetScreen(2048, 1536);
    LoadTable();
    Land();
    std::set<std::pair<float, float>> places;
    for (MemoryCard* card : Dealt()) {
        const glm::vec3 place = card->InGamePosition();
        // The columns lie evenly around x = 0. The rows, at 1.1475 and -2.6475, are centred on y =
        // -0.75, so the grid sits below the middle of the screen.
        EXPECT_NEAR(std::abs(place.x), 2.3675f, 1e-4f);
        EXPECT_TRUE(std::abs(place.y + 2.6475f) < 1e-4f || std::abs(place.y - 1.1475f) < 1e-4f) << place.y;
        EXPECT_EQ(place.z, 0.0f);
        // Rounded to whole units, the places become 2 or -2 across and 1 or -3 up, which still
        // keeps four different pairs.
        places.insert({std::round(place.x), std::round(place.y)});
    }
    EXPECT_EQ(places.size(), 4u) << "one card on each place";
}

TEST_F(MemoryTableTest, TheLayoutUnitsBelongToEachEngine) {
    // The height is fixed at 1536 units and the width follows the screen's shape: 2560 / 1600 is
    // 1.6, and 1.6 x 1536 is 2457.6. A changed screen size has no effect until the engine is
    // replaced.
    SetScreen(2048, 1536);
    EXPECT_FLOAT_EQ(ScreenUtils::Instance().BaseWidth(), 2048.0f);
    EXPECT_FLOAT_EQ(ScreenUtils::Instance().BaseHeight(), 1536.0f);
    SetScreen(2560, 1600);
    EXPECT_FLOAT_EQ(ScreenUtils::Instance().BaseWidth(), 2048.0f) << "made once per engine";
    Restart(2560, 1600);
    EXPECT_FLOAT_EQ(ScreenUtils::Instance().BaseWidth(), 2457.6f);
    Restart(0, 0);
    EXPECT_NEAR(ScreenUtils::Instance().BaseWidth(), 1536.0f * 16.0f / 9.0f, 1e-3f) << "an unusable screen counts as 16:9";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "ScreenUtils: the screen size 0 x 0 is not usable"));
}

// --- turns and buttons

TEST_F(MemoryTableTest, TheMinusAndPlusButtonsFollowTheTable) {
    LoadTable();
    // LoadTable ends with the cards made but not dealt; this frame starts the deal.
    Frame();
    ASSERT_EQ(controller->State(), GameState::DealingCards);
    EXPECT_FALSE(controller->CanFlipCardHandler()) << "no turn before the deal has landed";
    EXPECT_FALSE(Clickable(Minus()));
    EXPECT_FALSE(Clickable(Plus()));
    Land();
    EXPECT_FALSE(Clickable(Minus())) << "no smaller table than 4";
    EXPECT_TRUE(Clickable(Plus()));
    // Twenty frames are longer than the quarter second of a fade, so the alphas have reached their
    // final values.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FLOAT_EQ(Alpha(Minus()), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(Plus()), 1.0f);
    EXPECT_FALSE(Minus().button->Press());

    // A press while two different cards turn back is dropped.
    std::vector<int> pairs = DealtPairs();
    Press(*Pair(pairs[0])[0]);
    Press(*Pair(pairs[1])[0]);
    RunUntilState(GameState::MatchingCards);
    // Press reports that the button took the click, which it does while it is clickable. Whether
    // the table acts on it is a separate matter, so the state is checked as well.
    EXPECT_TRUE(Plus().button->Press());
    EXPECT_EQ(controller->State(), GameState::MatchingCards);
    RunUntilState(GameState::Playing);
    // Gives a request that was merely postponed time to show itself before the state is checked
    // again.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(controller->State(), GameState::Playing) << "nothing is collected";

    // And one during the celebration.
    WinDeal();
    EXPECT_TRUE(Plus().button->Press());
    EXPECT_EQ(controller->State(), GameState::PlayingVictory);
    Land();
    EXPECT_EQ(level->NumberOfPlayableCards(), 4) << "one win, no size request";

    // One in play collects the table at once, the matched cards too.
    MatchPair(MemoryGameLevelController::kAlwaysDealtPair);
    // Taken before the press, because the deal that follows replaces the list of playable cards.
    const std::vector<MemoryCard*> collected = Dealt();
    sounds.Clear();
    ASSERT_TRUE(Plus().button->Press());
    EXPECT_EQ(controller->State(), GameState::PickingUpCards);
    EXPECT_FALSE(Clickable(Plus()));
    for (MemoryCard* card : collected) EXPECT_EQ(card->Animator()->State(), AnimatorState::PickingUp);
    RunUntil([&] { return controller->AllCardsPickedUp(); });
    for (MemoryCard* card : collected) EXPECT_EQ(card->State(), CardState::None);
    Land();
    EXPECT_EQ(level->NumberOfPlayableCards(), 6);
    EXPECT_THAT(sounds.Started(), ElementsAre("Withdraw", "Handing"));
}

TEST_F(MemoryTableTest, AThirdCardDoesNotTurnWhileTwoArePending) {
    // Six cards give three pairs, so a third card can belong to neither of the two already
    // pressed.
    Settings().SetInt(kKey, 6);
    LoadTable();
    Land();
    std::vector<int> pairs = DealtPairs();
    MemoryCard& first = *Pair(pairs[0])[0];
    MemoryCard& second = *Pair(pairs[1])[0];
    MemoryCard& third = *Pair(pairs[2])[0];
    Press(first);
    Press(second);
    // All three presses fall in one frame, when no turn has been reported yet. The table therefore
    // has to count a card from its press, not from the end of its turn.
    Press(third);
    EXPECT_EQ(third.State(), CardState::FaceDown);
    EXPECT_FALSE(controller->FirstCardPressed()) << "a turn is reported when it has ended";
    RunUntil([&] { return controller->SecondCardPressed(); });
    Press(third);
    EXPECT_EQ(third.State(), CardState::FaceDown) << "two face-up cards still pending";
    RunUntilState(GameState::MatchingCards);
    RunUntilState(GameState::Playing);
    EXPECT_EQ(first.State(), CardState::FaceDown);
    EXPECT_EQ(second.State(), CardState::FaceDown);

    // After a match the next two presses are allowed again.
    MatchPair(pairs[0]);
    Press(third);
    // The other card of the second pair, which the test has not touched so far.
    Press(*Pair(pairs[1])[1]);
    EXPECT_EQ(third.State(), CardState::Animating);
    EXPECT_EQ(Pair(pairs[1])[1]->State(), CardState::Animating);
}

TEST_F(MemoryTableTest, AWonDealCelebratesForFiveSecondsThenWithdraws) {
    LoadTable();
    Land();
    const VictoryAnimationManager& victory = *controller->_victoryAnimation;
    EXPECT_FALSE(victory._particleSystem->IsPlaying());
    sounds.Clear();
    WinDeal();
    // Four cards make two matches. Both cards of a pair are pressed in the same frame and yield
    // one Flip, and the last match plays Victory in place of Right.
    EXPECT_THAT(sounds.Started(), ElementsAre("Flip", "Right", "Flip", "Victory"));
    EXPECT_TRUE(victory._particleSystem->IsPlaying());
    EXPECT_TRUE(logs.destination->LoggedExactly(Level::Info, "Level has changed to: 1"));

    sounds.Clear();
    // At 60 frames a second, five seconds are 300 frames; the tolerance of one allows for the
    // frame in which the state changes.
    const int frames = RunUntil([&] { return controller->State() != GameState::PlayingVictory; });
    EXPECT_NEAR(frames, 301, 1) << "five seconds";
    EXPECT_EQ(controller->State(), GameState::PickingUpCards);
    EXPECT_THAT(sounds.Started(), ElementsAre("Withdraw"));
    Land();
    EXPECT_EQ(controller->State(), GameState::Playing) << "the next deal";

    // Starts the effect by hand during an ordinary deal and then disables its component, which has
    // to end the emission without the table's help.
    auto& manager = *controller->_victoryAnimation;
    manager.PlayBGAnimation();
    manager.SetEnabled(false);
    EXPECT_FALSE(manager._particleSystem->IsEmitting()) << "disabling the manager stops the effect";
}

TEST_F(MemoryTableTest, ATapOnACardTurnsItThroughTheEventSystem) {
    LoadTable();
    // The event system is created while the deal is still running, so it has been through some
    // frames before the touch arrives.
    platform::GameObject& events = platform::GameObject::Create("EventSystem");
    events.AddComponent<platform::EventSystem>();
    events.AddComponent<platform::StandaloneInputModule>();
    Land();
    MemoryCard& card = *Dealt().front();
    // The card's world position is projected through the main camera, so the touch hits whichever
    // place this card was dealt to.
    const glm::vec3 screen = platform::Camera::Main()->WorldToScreenPoint(card.GetTransform().Position());
    engine().GetInput().InjectTouch(0, platform::TouchPhase::Began, {screen.x, screen.y});
    Frame();
    engine().GetInput().InjectTouch(0, platform::TouchPhase::Ended, {screen.x, screen.y});
    Frame();
    EXPECT_EQ(card.State(), CardState::Animating);
    // A turn that has begun is only Animating; FirstCardPressed becomes true when it has ended,
    // and the card is face up by then.
    RunUntil([&] { return controller->FirstCardPressed(); });
    EXPECT_EQ(card.State(), CardState::FaceUp);
}

// --- pictures, logs and the scene's edges

TEST_F(MemoryTableTest, CardsShowTheirPairsPictureFittedIntoTheCard) {
    LoadTable();
    Land();
    // Cards() holds the whole set, so cards left out of this deal are checked too.
    for (const platform::Ref<MemoryCard>& card : controller->Cards()) {
        const std::shared_ptr<platform::Sprite>& picture = card->_frontTexture->sprite;
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Texture()->Name(), pack->memoryInfo.CardFilenames[static_cast<size_t>(card->Identifier())]);
        // The test pictures are 16 x 8 pixels, so the width is the longer side and decides the
        // fit. It has to come to 0.85 x 580 = 493 layout units, in world units.
        const float side = picture->BoundsSize().x * card->_frontTexture->GetTransform().LocalScale().x;
        EXPECT_NEAR(side, 0.85f * 580.0f * ScreenUtils::MINIGAME_SCALE, 1e-4f);
    }
}

TEST_F(MemoryTableTest, AFailedPictureLeavesItsFacesEmptyAndTheDealPlays) {
    bundles.missing = {"memory_card_13"};  // pair 12, dealt every time
    LoadTable();
    Land();
    for (const platform::Ref<MemoryCard>& card : controller->Cards()) {
        const bool failed = card->Identifier() == MemoryGameLevelController::kAlwaysDealtPair;
        // The comparison works both ways: the pair that failed must have no picture, and the other
        // pairs must have theirs.
        EXPECT_EQ(card->_frontTexture->sprite == nullptr, failed) << card->Identifier();
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "Memory pack 'Test': the card picture 'memory_card_13' could not be loaded"), 2u)
        << "one line per card";
    WinDeal();
    EXPECT_EQ(controller->State(), GameState::PlayingVictory);
}

TEST_F(MemoryTableTest, AVisitLogsItsPackAndPlaysTheIntro) {
    LoadTable();
    EXPECT_TRUE(logs.destination->LoggedExactly(Level::Info, "Started game with pack: Test"));
    // The table has started itself by now, so this second call must be refused with a warning and
    // leave the counts below unchanged.
    controller->StartGame();
    EXPECT_TRUE(logs.destination->Logged(Level::Warning, "StartGame is ignored"));
    EXPECT_EQ(logs.destination->Count(Level::Info), 1u) << "one start, forty cards";
    // Twenty pictures with two cards each. They are children of the controller whether or not they
    // are in the deal.
    EXPECT_EQ(controller->GetTransform().ChildCount(), 40u);
    Frame();
    EXPECT_TRUE(audio->SoundPlaying("MemoryIntro"));
    Leave();
    EXPECT_TRUE(logs.destination->LoggedExactly(Level::Info, "Played memory with pack: Test"));
    // The test clip lasts a minute, so it cannot have run out by itself; its source is gone
    // because the table stopped it.
    EXPECT_EQ(audio->GetAudioSourceById("MemoryIntro"), nullptr) << "the intro stops with the table";
    EXPECT_EQ(logs.destination->Count(Level::Error), 0u);
}

TEST_F(MemoryTableTest, WithoutASelectedPackTheTableLogsOnceAndDealsNothing) {
    MemoryGameController::selectedPack = nullptr;
    LoadTable();
    // A second's worth of frames, so that an error repeated per frame would raise the count above
    // 1.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(controller->State(), GameState::None);
    EXPECT_TRUE(std::all_of(controller->Cards().begin(), controller->Cards().end(), [](const auto& card) { return !card; }));
    EXPECT_EQ(logs.destination->Count(Level::Error), 1u);
    EXPECT_TRUE(logs.destination->Logged(Level::Error, "without a selected pack"));
    Leave();
    // Neither the start line nor the farewell line may appear for a visit that had no pack.
    EXPECT_FALSE(logs.destination->Logged(Level::Info, "with pack"));
}

// --- small parts

TEST_F(MemoryTableTest, LevelButtonsFadeFromWhereTheyAre) {
    MemoryGameController::selectedPack = nullptr;  // no deal: the test alone drives the button
    LoadTable();
    MemoryGameLevelButton& plus = Plus();
    ASSERT_FLOAT_EQ(Alpha(plus), 1.0f);
    plus.Disable();
    EXPECT_FALSE(Clickable(plus));
    // Seven frames are about half of a fade from 1 to 0.5, so the button is caught in mid-change.
    for (int i = 0; i < 7; ++i) Frame();
    const float halfway = Alpha(plus);
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 1.0f);
    EXPECT_EQ(plus.State(), ButtonState::AnimatingAlpha);

    plus.Enable();
    EXPECT_TRUE(Clickable(plus));
    Frame();
    // A fade that restarted from the disabled value would first drop to 0.5 and fail here.
    EXPECT_GT(Alpha(plus), halfway) << "the new fade starts from the alpha it had";
    EXPECT_LT(Alpha(plus), 1.0f);
    // The extra 1 is the frame already stepped after Enable. The fade takes its full quarter
    // second although less than the whole distance remains.
    const int frames = 1 + RunUntil([&] { return plus.State() == ButtonState::None; });
    EXPECT_NEAR(frames, 16, 1) << "a quarter of a second";
    EXPECT_FLOAT_EQ(Alpha(plus), 1.0f);
}

TEST(MemoryTableArrayUtilsTest, DistinctByKeepsTheFirstOfEachKeyInOrder) {
    const std::vector<std::string> words{"apple", "avocado", "banana", "blueberry", "cherry", "apricot"};
    // The key is the first letter, so avocado and apricot are dropped after apple, and blueberry
    // after banana.
    EXPECT_THAT(ArrayUtils::DistinctBy(std::span<const std::string>(words), [](const std::string& word) { return word.front(); }),
                ElementsAre("apple", "banana", "cherry"));
    EXPECT_TRUE(ArrayUtils::DistinctBy(std::span<const std::string>(), [](const std::string& word) { return word.size(); }).empty());
}

TEST_F(MemoryTableTest, ShuffleIsAPermutationDrawnFromTheEngine) {
    std::array<int, 20> numbers{};
    for (int i = 0; i < 20; ++i) numbers[static_cast<size_t>(i)] = i;
    // The source is seeded again before the second shuffle; without that, the two results would
    // come from different points of one sequence.
    engine().GetRandom().SetSeed(3);
    std::array<int, 20> first = numbers;
    ArrayUtils::Shuffle(first);
    engine().GetRandom().SetSeed(3);
    std::array<int, 20> again = numbers;
    ArrayUtils::Shuffle(again);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, numbers);
    // Sorting the result has to give back 0 to 19, which shows that no number was lost or doubled.
    std::array<int, 20> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, numbers);
    // With one element there is nothing to exchange. The matcher reads the return value, so the
    // call also hands back what it shuffled in place.
    std::vector<int> one{5};
    EXPECT_THAT(ArrayUtils::Shuffle(one), ElementsAre(5));
}

}  // namespace
}  // namespace games::memory
