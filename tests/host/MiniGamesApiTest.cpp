/*
 * Tests the C API at its edges: bad handles and arguments, screen size and pixels, the back press,
 * and a host that destroys the library from its own callback. Calls go in through the API, and
 * results are read from the current engine, the captured log or the texts sent to the host. Only
 * one library can exist at a time, so the fixture makes one per test and later fixtures build on
 * it. Most effects of a message, touch or back press show only after a step, so the tests step
 * before they check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gamesframework/shell/BackButtonPresenter.h"
#include "host/GameIdExtensions.h"
#include "host/LibraryStartup.h"
#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/EngineLog.h"
#include "platform/util/Random.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;

// Owns the library for one test. A test that destroys it itself must set library_ to null, or the
// destructor would pass on a dead handle.
class MiniGamesApiTest : public ::testing::Test {
protected:
    MiniGamesApiTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("minigames-api-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
        library_ = minigames_create(folder_.c_str(), MINIGAMES_STREAMING_DIR);
    }
    ~MiniGamesApiTest() override {
        minigames_destroy(library_);
        std::filesystem::remove_all(folder_);
    }

    // The user data must be a vector of strings that is still alive whenever the library sends a
    // text.
    static void Collect(const char* message, void* userData) { static_cast<std::vector<std::string>*>(userData)->push_back(message); }

    // Built before the constructor body makes the library and gone only after the destructor body
    // destroyed it, so it spans the library's whole life.
    LogCapture log;
    std::filesystem::path folder_;
    MiniGamesLibrary* library_;
};

TEST_F(MiniGamesApiTest, TheHostDrivesTheLibraryThroughTheCalls) {
    ASSERT_NE(library_, nullptr);
    std::vector<std::string> received;
    minigames_set_host_callback(library_, &Collect, &received);
    platform::Engine::Current().Host().SendToHost("Loading memory game...");
    EXPECT_EQ(received, std::vector<std::string>{"Loading memory game..."});

    minigames_touch(library_, 0, MINIGAMES_TOUCH_BEGAN, 4.0f, 5.0f);
    minigames_send_message(library_, "Nobody", "SetGameMetadata", "{}");
    minigames_step(library_, 1.0f / 60.0f);
    EXPECT_EQ(platform::Engine::Current().GetInput().TouchCountNow(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nobody.SetGameMetadata"));
    minigames_set_paused(library_, 1);
    EXPECT_TRUE(platform::Engine::Current().Paused());
}

TEST_F(MiniGamesApiTest, ASeedRestartsTheRandomSource) {
    platform::Random& random = platform::Engine::Current().GetRandom();
    minigames_set_random_seed(library_, 7);
    const uint32_t first = random.NextUInt();
    minigames_set_random_seed(library_, 7);
    EXPECT_EQ(random.NextUInt(), first);
}

TEST_F(MiniGamesApiTest, BadCallsAreLoggedAndNeverThrow) {
    // The fixture's library already exists, so this is refused for being the second one.
    EXPECT_EQ(minigames_create(nullptr, nullptr), nullptr) << "one library at a time";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "only one engine"));
    minigames_step(nullptr, 0.1f);
    minigames_send_message(library_, nullptr, nullptr, nullptr);
    // Three bad touches on three different fingers: an unknown phase, then a bad x, then a bad y.
    // The count of 0 at the end shows that none of them got in, and the two log lines belong to
    // fingers 1 and 2.
    minigames_touch(library_, 0, 42, 0.0f, 0.0f);
    minigames_touch(library_, 1, MINIGAMES_TOUCH_BEGAN, NAN, 5.0f);
    minigames_touch(library_, 2, MINIGAMES_TOUCH_BEGAN, 5.0f, INFINITY);
    minigames_step(library_, 0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the library handle is null"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown touch phase 42"));
    EXPECT_EQ(log.Count(LogLevel::Error, "is not a finite number; the touch is dropped"), 2u);
    EXPECT_EQ(platform::Engine::Current().GetInput().TouchCountNow(), 0);
}

TEST_F(MiniGamesApiTest, TheScreenSizeFollowsTheHostAndKeepsTheSafeAreasInsets) {
    platform::DeviceProfile& device = platform::Engine::Current().Device();
    // The insets are 40 and 20 across and 10 in height. At 1000 x 500 they leave 1000 - 60 = 940
    // by 500 - 10 = 490.
    device.safeArea = platform::Rect(40.0f, 0.0f, 1280.0f - 40.0f - 20.0f, 720.0f - 10.0f);
    minigames_set_screen_size(library_, 1000, 500);
    EXPECT_EQ(device.screenWidth, 1000);
    EXPECT_EQ(device.screenHeight, 500);
    EXPECT_EQ(device.safeArea, platform::Rect(40.0f, 0.0f, 940.0f, 490.0f));

    // A zero, a negative and a too large side, each paired with a valid one, so either side alone
    // must be enough to refuse the size.
    for (auto [width, height] : {std::pair{0, 10}, {10, -1}, {8193, 10}}) {
        minigames_set_screen_size(library_, width, height);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "the screen size " + std::to_string(width) + "x" + std::to_string(height) + " is outside"));
    }
    EXPECT_EQ(device.screenWidth, 1000) << "a bad size changes nothing";
    EXPECT_EQ(device.screenHeight, 500);
}

TEST_F(MiniGamesApiTest, TheScreenHasPixelsOnceTheSoftwareRendererDrewAFrame) {
    // Starting at -1 shows that the call writes zeros even when it has no pixels to return.
    int width = -1;
    int height = -1;
    minigames_step(library_, 1.0f / 60.0f);
    EXPECT_EQ(minigames_screen_pixels(library_, &width, &height), nullptr) << "the null renderer draws nothing";
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    minigames_set_screen_size(library_, 64, 40);
    minigames_use_software_renderer(library_);
    minigames_step(library_, 1.0f / 60.0f);
    const unsigned char* pixels = minigames_screen_pixels(library_, &width, &height);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 40);
    // Four bytes a pixel make 64 * 40 * 4 = 10240 bytes, so index 10239 is the alpha of the last
    // pixel.
    EXPECT_EQ(pixels[64 * 40 * 4 - 1], 255) << "the last pixel is there and opaque";

    // The new size reaches the picture only with the next drawn frame; until then the pixels and
    // the reported size must still belong together at 64 x 40.
    minigames_set_screen_size(library_, 80, 48);
    minigames_use_software_renderer(library_);
    EXPECT_NE(minigames_screen_pixels(library_, nullptr, &height), nullptr) << "choosing it again keeps the last frame";
    EXPECT_EQ(height, 40) << "the last frame keeps its size until the next one";
    minigames_step(library_, 1.0f / 60.0f);
    minigames_screen_pixels(library_, &width, &height);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 48);
    // A null handle also resets the sizes: width was 80 just before.
    EXPECT_EQ(minigames_screen_pixels(nullptr, &width, &height), nullptr);
    EXPECT_EQ(width, 0);
}

TEST_F(MiniGamesApiTest, ScreenPixelsRunFromTheBottomRowUp) {
    platform::Engine::Current().Scenes().Register("HalfRed", [](platform::SceneBuilder& builder) {
        platform::GameObject& root = builder.CreateObject("Canvas");
        root.AddRectTransform();
        root.AddComponent<platform::Canvas>();
        platform::GameObject& bottom = root.AddChild("BottomHalf");
        platform::RectTransform& rect = bottom.AddRectTransform();
        // The anchors span the full width and the lower half, and a zero size delta adds nothing
        // to that, so on 8 rows the red covers rows 0 to 3.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 0.5f});
        rect.SetSizeDelta({0.0f, 0.0f});
        bottom.AddComponent<platform::Image>().color = platform::Color(1.0f, 0.0f, 0.0f, 1.0f);
    });
    platform::Engine::Current().GetSceneManager().LoadSceneAsync("HalfRed");
    minigames_set_screen_size(library_, 16, 8);
    minigames_use_software_renderer(library_);
    // The scene loads asynchronously, so the picture is read after two frames.
    for (int i = 0; i < 2; ++i) minigames_step(library_, 1.0f / 60.0f);
    int width = 0;
    int height = 0;
    const unsigned char* pixels = minigames_screen_pixels(library_, &width, &height);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(width * height, 16 * 8);
    const auto pixel = [&](int x, int y) {
        // Rows follow one another without gaps: pixel (15, 3) starts at byte (3 * 16 + 15) * 4 =
        // 252.
        const unsigned char* p = pixels + (y * width + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{255, 0, 0, 255})) << "the first row is the bottom one";
    // The last pixel of the red half; together with the top row below it fixes the direction of
    // the rows.
    EXPECT_EQ(pixel(15, 3), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(0, 7), (std::vector<int>{0, 0, 0, 255}));
}

// The shell opens a game with its back button shown; minigames_back taps it.
class MiniGamesBackTest : public MiniGamesApiTest {
protected:
    // Forty frames let the shell open the game. The texts of the opening are then dropped, so a
    // test sees only what its own actions cause.
    void OpenMemory() {
        minigames_set_host_callback(library_, &Collect, &received_);
        minigames_send_message(library_, "GameInitializer", "SetGameMetadata", R"({"game_id": "memory", "app_language": "en"})");
        Step(40);
        received_.clear();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) minigames_step(library_, 1.0f / 60.0f);
    }
    // The presenter sits on the parent of the button object. Null means there is no such object,
    // which the tests assert against before using it.
    static gamesframework::BackButtonPresenter* Presenter() {
        platform::GameObject* canvas = platform::GameObject::Find("BackButton");
        return canvas ? canvas->GetTransform().Parent()->GetGameObject().GetComponent<gamesframework::BackButtonPresenter>() : nullptr;
    }

    std::vector<std::string> received_;
};

TEST_F(MiniGamesBackTest, BackRunsTheShellsBackActionAsATapOnTheButtonDoes) {
    EXPECT_EQ(minigames_back(library_), 0) << "no game is open, so no back button is shown";
    OpenMemory();
    ASSERT_NE(Presenter(), nullptr);
    ASSERT_TRUE(Presenter()->IsVisible());
    // The return value only says that the press was taken; the closing texts come in the steps
    // that follow.
    EXPECT_EQ(minigames_back(library_), 1);
    Step(5);
    EXPECT_THAT(received_, ::testing::ElementsAre("Unloading memory game...", "CLOSE_UNITY")) << "the shell closes the game";
}

TEST_F(MiniGamesBackTest, AHiddenBackButtonTakesNoPress) {
    OpenMemory();
    ASSERT_NE(Presenter(), nullptr);
    Presenter()->button->SetEnabled(false);
    EXPECT_EQ(minigames_back(library_), 0) << "a disabled button takes no press";
    // Enabled again first, so the next refusal can come only from hiding.
    Presenter()->button->SetEnabled(true);
    Presenter()->Hide();
    EXPECT_EQ(minigames_back(library_), 0);
    // Gives a press that was wrongly taken time to close the game and send its texts.
    Step(5);
    EXPECT_TRUE(received_.empty());
    EXPECT_EQ(minigames_back(nullptr), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "minigames_back: the library handle is null"));
}

TEST_F(MiniGamesBackTest, AFrameTimeThatIsNotFiniteCostsOnlyItsFrame) {
    // A reference to the live clock; the copy taken in each round is what it is compared with.
    const platform::FrameClock& clock = platform::Engine::Current().Clock();
    minigames_step(library_, 1.0f / 60.0f);
    for (const float frameTime : {NAN, INFINITY, -INFINITY}) {
        // Cleared each round, so the count of one error below belongs to this frame time alone.
        log.Clear();
        const platform::FrameClock before = clock;
        minigames_step(library_, frameTime);
        EXPECT_EQ(clock.frameCount, before.frameCount) << frameTime;
        EXPECT_EQ(clock.time, before.time);
        EXPECT_EQ(clock.unscaledTime, before.unscaledTime);
        EXPECT_EQ(clock.realtimeSinceStartup, before.realtimeSinceStartup);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one line for the skipped frame";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a finite number; the frame is skipped"));
    }
    OpenMemory();
    ASSERT_NE(Presenter(), nullptr) << "a new message runs its game";
    EXPECT_EQ(minigames_back(library_), 1);
    Step(5);
    EXPECT_THAT(received_, ::testing::ElementsAre("Unloading memory game...", "CLOSE_UNITY"));
}

TEST_F(MiniGamesBackTest, ATextHoldingANulIsRefusedWholeNotCut) {
    minigames_set_host_callback(library_, &Collect, &received_);
    minigames_send_message(library_, "GameInitializer", "SetGameMetadata", R"({"game_id":"memory","app_language":"en\u0000GB"})");
    Step(5);
    EXPECT_TRUE(received_.empty()) << "no \"Setting SelectedLocale to en\"";
    EXPECT_TRUE(log.Contains(LogLevel::Error, R"("app_language" "en\u0000GB" holds a NUL character)"));
}

// The obvious host: destroys the library when it hears "CLOSE_UNITY", and tries a back press first.
struct ClosingHost {
    MiniGamesLibrary* library = nullptr;
    // True only while minigames_step runs, which lets Receive tell texts sent inside a step from
    // those sent by another call.
    bool inStep = false;
    bool destroyed = false;
    std::vector<std::string> outsideSteps;
    std::vector<std::string> afterDestroy;
    // Starts at -1, a value the checks do not accept, so the 0 expected later proves that the call
    // was made and refused.
    int backFromCallback = -1;

    void Step() {
        inStep = true;
        minigames_step(library, 1.0f / 60.0f);
        inStep = false;
    }
    static void Receive(const char* message, void* userData) {
        auto& host = *static_cast<ClosingHost*>(userData);
        // Recorded before the filter below, so every text is judged by when it came, the closing
        // one included.
        if (!host.inStep) host.outsideSteps.emplace_back(message);
        if (host.destroyed) host.afterDestroy.emplace_back(message);
        if (std::string(message) != "CLOSE_UNITY") return;
        // The back press has to come first, as the handle is dead after the destroy.
        host.backFromCallback = minigames_back(host.library);
        minigames_destroy(host.library);
        host.destroyed = true;
    }
};

// The parameter is the id of the game to open and close.
class MiniGamesCloseTest : public MiniGamesApiTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MiniGamesCloseTest, EveryGameClosesInsideAStepAndTheHostMayDestroyTheLibraryThere) {
    ClosingHost host;
    host.library = library_;
    minigames_set_host_callback(library_, &ClosingHost::Receive, &host);
    const std::string metadata = std::string(R"({"game_id": ")") + GetParam() + R"(", "app_language": "en"})";
    minigames_send_message(library_, "GameInitializer", "SetGameMetadata", metadata.c_str());
    for (int i = 0; i < 40; ++i) host.Step();
    ASSERT_EQ(minigames_back(library_), 1) << "the shell shows its back button";
    // Stops as soon as the host has destroyed the library, since another step would use a dead
    // handle.
    for (int i = 0; i < 60 && !host.destroyed; ++i) host.Step();
    ASSERT_TRUE(host.destroyed) << "the game closed";
    // The host already destroyed it, so the fixture's destructor must not do so again.
    library_ = nullptr;
    // TryCurrent can answer with null, which is the expected result here.
    EXPECT_EQ(platform::Engine::TryCurrent(), nullptr) << "destroyed as the step that closed returned";
    // The streamed front() is evaluated only when the check fails, so it is never asked of an
    // empty list.
    EXPECT_TRUE(host.outsideSteps.empty()) << "first outside a step: " << host.outsideSteps.front();
    EXPECT_TRUE(host.afterDestroy.empty()) << "the host hears nothing once it destroyed the library";
    EXPECT_EQ(host.backFromCallback, 0) << "a back press from the callback is refused, not run inside the close";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "minigames_back: called while the library runs game code"));
}

INSTANTIATE_TEST_SUITE_P(AllGames, MiniGamesCloseTest,
                         ::testing::Values("linavo", "voxel", "coloring_book", "pet", "memory", "puzzle", "giftaroo", "pipoloop", "piano"));

// Reads the shipped config file without making a library, and compares ids as sets, so a missing
// game and an unknown one both fail.
TEST(EmbeddedContentTest, TheShippedConfigsNameEveryGameOnce) {
    const auto configs =
        host::LibraryStartup::ReadGameConfigs(std::filesystem::path(MINIGAMES_STREAMING_DIR) / host::LibraryStartup::kConfigsFile);
    std::set<std::string> ids;
    // The ids are the enum values 0 to 8; adding a game means raising this bound.
    for (int value = 0; value < 9; ++value) ids.insert(host::GameIdExtensions::GameIdToString(static_cast<host::GameId>(value)));
    std::set<std::string> configured;
    for (const auto& config : configs) {
        // insert reports false for an id already present, which catches a duplicate that the final
        // set comparison would hide.
        EXPECT_TRUE(configured.insert(config->gameId).second) << config->gameId << " twice";
        EXPECT_FALSE(config->bundleId.empty());
        EXPECT_FALSE(config->GameEntryScene().empty());
    }
    EXPECT_EQ(configured, ids);
}

}  // namespace
