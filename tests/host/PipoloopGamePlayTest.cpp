/*
 * Walks the pipe puzzle from its title to a solved first level and back to the packs, checking the
 * screens, the stored progress and the back button on the way. Each press is followed by a wait
 * for the next scene and for the control that the next press needs. To solve the board, the
 * level's JSON is parsed and searched outside the running game, and the turns found are then
 * tapped in on the live board.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../games/pipoloop/PipoloopSolver.h"
#include "HostSessionTest.h"
#include "games/pipoloop/board/Node.h"
#include "games/pipoloop/board/PipoloopGameLogic.h"
#include "games/pipoloop/levels/LevelFile.h"
#include "gamesframework/scenedata/TBTag.h"
#include "gamesframework/shell/BackButtonPresenter.h"
#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/RectTransformUtility.h"

namespace {

using games::pipoloop::Node;
using games::pipoloop::PipoloopGameLogic;

// The pack's own progress is stored under this key, and the intro flag and each level's state
// under it with a suffix added.
constexpr const char* kPackKey = "PIPOLOOP_Bodo_pack_0";

// The pipe puzzle as a host runs it, on the shipped content: touches go in through the C API.
class PipoloopGamePlayTest : public host::testing::HostSessionTest {
protected:
    PipoloopGamePlayTest() : HostSessionTest("pipoloop-play") {}

    // The default of -1 tells a key that was never written from a stored 0, so a check for 0
    // proves that the locked state was saved.
    static int Stored(const std::string& key) { return platform::Engine::Current().Settings().GetInt(key, -1); }
    // Looked up afresh on each call and null when the scene has no board, so waits can poll it
    // across scene changes.
    static PipoloopGameLogic* Board() {
        platform::GameObject* rules = platform::GameObject::Find("PipoloopGameLogic");
        return rules ? rules->GetComponent<PipoloopGameLogic>() : nullptr;
    }

    // Taps each tile as often as the search says, waiting for each turn to end.
    void SolveByTaps(const std::string& scene) {
        // The scene's name is also the level file's name.
        std::ifstream file(std::filesystem::path(MINIGAMES_SOURCE_DIR) / "content/Pipoloop/Levels" / (scene + ".json"));
        std::stringstream text;
        text << file.rdbuf();
        const auto level = games::pipoloop::LevelFile::Parse(text.str(), scene);
        ASSERT_TRUE(level);
        // Holds one count per tile in the order of the level's tile list, which is why the same
        // index serves both below. It is empty when the search finds no solution.
        const auto turns = games::pipoloop::testing::PipoloopSolver(*level).Solve();
        ASSERT_TRUE(turns);
        const platform::Camera* camera = platform::Camera::Main();
        for (size_t tile = 0; tile < level->tiles.size(); ++tile) {
            const Node* node = Board()->Graph().At(level->tiles[tile].cell);
            ASSERT_NE(node, nullptr);
            // Projected once per tile, which relies on the camera standing still while the tile is
            // tapped.
            const glm::vec3 screen = camera->WorldToScreenPoint(node->GetTransform().Position());
            for (int turn = 0; turn < (*turns)[tile]; ++turn) {
                Tap({screen.x, screen.y});
                // The next tap waits for the board to be at rest, for at most 30 steps, so that no
                // tap falls into a turn still running.
                ASSERT_TRUE(StepUntil([] { return Board()->BoardState() == PipoloopGameLogic::NO_MOVE; }, 30));
            }
        }
    }
};

TEST_F(PipoloopGamePlayTest, AChildWatchesTheIntroSolvesTheFirstLevelAndFindsTheSecondOpen) {
    Open("pipoloop");
    ASSERT_TRUE(StepUntil([] { return At("PipoloopTitle") && Shown("PlayButton"); }));
    Press("PlayButton");
    ASSERT_TRUE(StepUntil([] { return At("PipoloopPackSelector") && Shown("PipoloopPackButtonBodo(Clone)"); }));
    EXPECT_EQ(Stored(kPackKey), 1);

    Press("PipoloopPackButtonBodo(Clone)");
    ASSERT_TRUE(StepUntil([] { return At("PipoloopBodoIntro"); }));
    EXPECT_FALSE(BackButtonVisible()) << "a cutscene hides the back button";
    int introFrames = 0;
    // The predicate counts as a side effect: each poll with the intro as the current scene adds
    // one, and polls during other scenes add nothing.
    ASSERT_TRUE(StepUntil([&introFrames] {
        introFrames += At("PipoloopBodoIntro") ? 1 : 0;
        return At("PipoloopLevelSelector") && Shown("PipoloopLevelButton(Clone)");
    }));
    EXPECT_GE(introFrames, 200) << "the intro plays its four seconds through, the fades aside";
    EXPECT_EQ(Stored(std::string(kPackKey) + "_introCutsceneWatched"), 1);
    EXPECT_TRUE(BackButtonVisible());
    EXPECT_EQ(Stored(std::string(kPackKey) + "_level-PipoloopBodo1"), 1);
    EXPECT_EQ(Stored(std::string(kPackKey) + "_level-PipoloopBodo2"), 0);

    Press("PipoloopLevelButton(Clone)");  // the first one
    // The order matters: Board is null until the level's scene has its rules object, so it is
    // tested before Playable is called.
    ASSERT_TRUE(StepUntil([] { return At("PipoloopBodo1") && Board() && Board()->Playable(); }));
    Step(60);  // the tiles pop in
    // A failed ASSERT inside the helper returns from the helper alone; this wrapper makes it end
    // the test too.
    ASSERT_NO_FATAL_FAILURE(SolveByTaps("PipoloopBodo1"));
    ASSERT_TRUE(Board()->LevelCompleted());
    EXPECT_FALSE(BackButtonVisible());
    EXPECT_EQ(Stored(std::string(kPackKey) + "_level-PipoloopBodo2"), 1) << "the next level opens";
    ASSERT_TRUE(StepUntil([] { return Shown("LevelCompletePopup"); }, 100)) << "the dialog follows";

    Press("HomeButton");
    ASSERT_TRUE(StepUntil([] { return At("PipoloopLevelSelector") && Shown("PipoloopLevelButton(Clone)"); }));
    EXPECT_FALSE(Shown("LevelCompletePopup"));
    const platform::Transform& panel = platform::GameObject::Find("Buttons-Panel")->GetTransform();
    ASSERT_EQ(panel.ChildCount(), 6u);
    // Children count from 0, so 1 is the second level and 2 the third. The lock image stays in
    // place when a level opens and is merely inactive, so the lookup still finds it.
    EXPECT_FALSE(panel.GetChild(1).Find("LockImage")->GetGameObject().ActiveSelf()) << "the second level shows open";
    EXPECT_TRUE(panel.GetChild(2).Find("LockImage")->GetGameObject().ActiveSelf());

    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(StepUntil([] { return At("PipoloopPackSelector"); })) << "back past the intro, to the packs";
    Press("PipoloopPackButtonBodo(Clone)");
    ASSERT_TRUE(StepUntil([] { return At("PipoloopLevelSelector"); })) << "the intro plays once";
}

}  // namespace
