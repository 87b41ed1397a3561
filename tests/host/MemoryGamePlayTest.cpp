/*
 * Plays the memory game from the pack screen through one won deal to the next, then leaves it, and
 * checks that the pictures are released at the right moment. The fixture reads the table's state
 * and the dealt cards directly to know which cards match, but turns them by touch as a child
 * would. Weak pointers taken along the way watch a thumbnail and a card picture without keeping
 * them alive, so they tell at the end whether the game let go of its textures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostSessionTest.h"
#include "games/memory/MemoryCard.h"
#include "games/memory/MemoryGameController.h"
#include "games/memory/MemoryPack.h"
#include "games/memory/MemoryPackCell.h"
#include "host/MiniGames.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/util/AtomicFile.h"

namespace {

using games::memory::CardState;
using games::memory::GameState;
using games::memory::MemoryCard;
using games::memory::MemoryGameController;
using games::memory::MemoryPackCell;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The memory game as a host runs it, on the shipped content: touches go in through the C API.
class MemoryGamePlayTest : public host::testing::HostSessionTest {
protected:
    MemoryGamePlayTest() : HostSessionTest("memory-play") {}
    // The selected pack is static and would outlive this test. It is cleared here because this
    // body runs before the base destructor destroys the library.
    ~MemoryGamePlayTest() override { MemoryGameController::selectedPack = nullptr; }

    void TapCard(const MemoryCard& card) { Tap(glm::vec2(platform::Camera::Main()->WorldToScreenPoint(card.GetTransform().Position()))); }

    // An empty list stands for a pack screen that is not there yet, so wait conditions can call
    // this at any time.
    static std::vector<MemoryPackCell*> PackCells() {
        platform::GameObject* grid = platform::GameObject::Find("CellAnchor");
        return grid ? grid->GetComponentsInChildren<MemoryPackCell>() : std::vector<MemoryPackCell*>{};
    }
    static MemoryGameController* Table() {
        platform::GameObject* object = platform::GameObject::Find("MemoryGameController");
        return object ? object->GetComponent<MemoryGameController>() : nullptr;
    }
    static bool TableIn(GameState state) { return Table() && Table()->State() == state; }
    // Needs the table to be there, so call it only after TableIn has held. The pointers belong to
    // the current deal; take the list again after a new one.
    static std::vector<MemoryCard*> Dealt() {
        std::vector<MemoryCard*> cards;
        for (const auto& card : Table()->PlayableCards()) cards.push_back(card.Get());
        return cards;
    }

    // Turns the two cards of the first pair still face down, as a child taps them.
    void MatchAPair() {
        const std::vector<MemoryCard*> cards = Dealt();
        auto first = std::find_if(cards.begin(), cards.end(), [](MemoryCard* card) { return card->State() == CardState::FaceDown; });
        ASSERT_NE(first, cards.end());
        // The card itself is ruled out, so the partner is a second card with the same face. Pairs
        // are turned together, so the partner of a face-down card is face down too.
        auto partner =
            std::find_if(cards.begin(), cards.end(), [&](MemoryCard* card) { return card != *first && card->IsEqualTo(**first); });
        ASSERT_NE(partner, cards.end());
        TapCard(**first);
        TapCard(**partner);
        // Turning takes some frames, so both cards must be fully up before the table can judge
        // them.
        ASSERT_TRUE(StepUntil([&] { return (*first)->State() == CardState::FaceUp && (*partner)->State() == CardState::FaceUp; }));
        Step();  // the table sees the pair in its next frame
    }
};

TEST_F(MemoryGamePlayTest, AChildPicksAPackWinsADealAndLeavesReleasingThePictures) {
    Open("memory");
    ASSERT_TRUE(StepUntil([] {
        const std::vector<MemoryPackCell*> cells = PackCells();
        // The count is checked first, since all_of is true for an empty list and would end the
        // wait before any cell exists.
        return Settled() && cells.size() == 3 &&
               std::all_of(cells.begin(), cells.end(), [](MemoryPackCell* cell) { return cell->IconImage->sprite; });
    })) << "the pack screen shows its three packs with their thumbnails";
    const std::weak_ptr<platform::Texture2D> thumbnail = PackCells().front()->IconImage->sprite->Texture();

    Tap(platform::RectTransformUtility::WorldToScreenPoint(nullptr, PackCells().front()->GetTransform().Position()));
    ASSERT_TRUE(StepUntil([] { return TableIn(GameState::Playing); }));
    EXPECT_EQ(MemoryGameController::selectedPack->AnalyticsName(), "Animals");
    ASSERT_EQ(Dealt().size(), 4u) << "a first visit deals 4 cards";
    // The table can be in play before the pictures have arrived, so they get a wait of their own;
    // the texture is read from a sprite just below.
    ASSERT_TRUE(StepUntil([] {
        const std::vector<MemoryCard*> cards = Dealt();
        return std::all_of(cards.begin(), cards.end(), [](MemoryCard* card) { return card->_frontTexture->sprite; });
    })) << "every dealt card gets its picture";
    const std::weak_ptr<platform::Texture2D> picture = Dealt().front()->_frontTexture->sprite->Texture();

    MatchAPair();
    EXPECT_TRUE(TableIn(GameState::Playing)) << "one pair of two";
    MatchAPair();
    // Four cards make two pairs, so the second match wins. No wait is needed: the last step in
    // MatchAPair is the frame that changes the state.
    ASSERT_TRUE(TableIn(GameState::PlayingVictory));
    EXPECT_EQ(platform::Engine::Current().Settings().GetInt("NumberOfPlayableCards"), 4);
    // Read from disk while the library is still running, so the file cannot owe its content to a
    // save at shutdown.
    const std::optional<std::string> stored = platform::ReadWholeFile(folder_ / "StoredSettings.json");
    ASSERT_TRUE(stored.has_value()) << "the size is saved at once";
    EXPECT_THAT(*stored, HasSubstr("NumberOfPlayableCards"));

    ASSERT_TRUE(StepUntil([] { return TableIn(GameState::Playing); }, 600)) << "the next deal follows the celebration";
    EXPECT_EQ(Dealt().size(), 4u) << "one win at a size keeps the size";

    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(StepUntil([] { return Loaded("MemoryPackSelection") && !Loaded("MemoryGame"); }));
    // Only a strong owner elsewhere can keep this texture alive now that the table's scene is
    // gone.
    EXPECT_FALSE(picture.expired()) << "pictures stay loaded between the pack screen and the table";

    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(StepUntil([this] { return Sent("CLOSE_UNITY"); }));
    // One more frame runs after the close text before the scene and the textures are checked.
    Step();
    EXPECT_FALSE(Loaded("MemoryInstallerScene"));
    EXPECT_TRUE(picture.expired()) << "leaving the game releases the card pictures";
    EXPECT_TRUE(thumbnail.expired()) << "and the thumbnails";
    EXPECT_THAT(hostTexts_, Contains("Unloading memory game..."));
}

}  // namespace
