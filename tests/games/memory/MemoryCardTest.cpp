/*
 * Runs one memory card through its animations frame by frame and checks its state, its transforms,
 * the sounds it starts and what it reports to the table. The fixture plays the table's part
 * through three callbacks, which give leave to turn, count accepted presses and collect the cards
 * that were turned up. Most tests first call Land, because a card takes a press only when it lies
 * face down. The parameterized test at the end interrupts an entry, a turn or a shake with a
 * collection and checks that nothing of it remains.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "games/memory/MemoryCard.h"
#include "games/memory/MemoryCardAnimator.h"
#include "games/memory/MemoryTableScene.h"
#include "platform/animation/Animation.h"
#include "platform/math/Rotation.h"
#include "platform/ui/PointerEventData.h"
#include "tests/games/memory/MemoryTestSupport.h"

namespace games::memory {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One card of the card prefab, made through a container that has the audio manager, with the table's
// callbacks recorded. The card sounds are short, so each play is seen on its own.
class MemoryCardTest : public testing::MemoryAudioTest {
public:
    static constexpr float kEpsilon = 1e-4f;

    MemoryCardTest() : MemoryAudioTest({{"Flip"}, {"Wrong"}}, /*maxFrames=*/120) {
        // Audio and the table scene are set up before the prefab is instantiated, because the card
        // gets its audio manager from the container as it is made.
        InstallAudio();
        RegisterMemoryTableScene(engine());
        card = &engine().ApplicationContainer().InstantiatePrefabForComponent<MemoryCard>(kMemoryCardPrefab, nullptr);
        // Reads allowFlip at each press, so a test can change the answer while the card lives.
        card->CanFlipCard = [this] { return allowFlip; };
        card->TouchNotification = [this] { ++touches; };
        card->FlipNotification = [this](MemoryCard& flipped) { flips.push_back(&flipped); };
    }
    // The card's callbacks hold this fixture. Unloading here destroys the card while the members
    // they use still exist.
    ~MemoryCardTest() override { engine().GetSceneManager().UnloadEverything(); }

    using MemoryAudioTest::Frame;  // the collection cases step from outside the fixture

    void Press() {
        // The press goes straight to the card's handler with default data, so no pointer position
        // or hit test is involved.
        platform::PointerEventData data;
        card->OnPointerDown(data);
    }
    // Brings the card onto the table face down, as a deal does.
    void Land(glm::vec3 place) {
        // The place is set before the entry starts, since the animation moves the card there.
        card->SetInGamePosition(place);
        card->StartAnimation(AnimatorState::EnteringInGame);
        RunUntil([&] { return card->State() == CardState::FaceDown; });
    }
    void TurnUp() {
        Press();
        RunUntil([&] { return card->State() == CardState::FaceUp; });
    }
    // The turn is applied to this child, while the card's own transform carries its place and
    // scale. Both have to be checked after a collection.
    platform::Transform& Holder() const { return card->_textureHolder->GetTransform(); }
    static void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, kEpsilon);
        EXPECT_NEAR(actual.y, expected.y, kEpsilon);
        EXPECT_NEAR(actual.z, expected.z, kEpsilon);
    }
    static void ExpectUpright(const glm::quat& rotation) {
        // A quaternion and its negative are the same rotation, so w may be 1 or -1 for an upright
        // card.
        EXPECT_NEAR(std::abs(rotation.w), 1.0f, kEpsilon) << "x " << rotation.x << " y " << rotation.y << " z " << rotation.z;
    }

    MemoryCard* card = nullptr;
    bool allowFlip = true;
    int touches = 0;
    std::vector<MemoryCard*> flips;
};

TEST_F(MemoryCardTest, EntersFromBelowTheTableAndLandsFaceDownOnItsPlace) {
    ExpectNear(card->OriginalPosition(), {0.0f, -9.6f, 0.0f});
    EXPECT_EQ(card->State(), CardState::None);
    // Starts off the table's plane on purpose. The entry has to drop the 0.7 in z at once, which
    // the check at halfway relies on.
    card->GetTransform().SetLocalPosition(card->OriginalPosition() + glm::vec3(0.0f, 0.0f, 0.7f));
    card->SetInGamePosition({1.5f, 2.0f, 0.0f});
    card->StartAnimation(AnimatorState::EnteringInGame);

    // 15 frames are a quarter of a second, half of the entry, so the card must be between its
    // start and its place.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_EQ(card->State(), CardState::Animating);
    EXPECT_TRUE(card->ExecutingEnterInGameAnimation());
    const glm::vec3 halfway = card->GetTransform().LocalPosition();
    EXPECT_GT(halfway.y, -9.6f);
    EXPECT_LT(halfway.y, 2.0f);
    EXPECT_EQ(halfway.z, 0.0f) << "the entry starts in the table's plane";

    // RunUntil returns the frames it ran. The 15 from above are added to get the whole entry: 30
    // frames of movement and one in which the end is noticed.
    const int frames = 15 + RunUntil([&] { return card->State() != CardState::Animating; });
    EXPECT_NEAR(frames, 31, 1) << "half a second, then the end is seen";
    EXPECT_EQ(card->State(), CardState::FaceDown);
    EXPECT_EQ(card->Animator()->State(), AnimatorState::None);
    EXPECT_EQ(card->GetTransform().LocalPosition(), glm::vec3(1.5f, 2.0f, 0.0f));
    // Landing face down is not a turn, so the table hears nothing.
    EXPECT_THAT(flips, IsEmpty());
}

TEST_F(MemoryCardTest, TurningUpReportsTheCardOnlyWhenFlipUpHasEnded) {
    Land({0.0f, 0.0f, 0.0f});
    Press();
    EXPECT_EQ(touches, 1) << "the press is told at once";
    EXPECT_EQ(card->State(), CardState::Animating);

    int frames = 0;
    // The check for no report stands before each frame, so the report can come no earlier than the
    // frame in which the card becomes face up. The limit of 60 keeps a stuck card from looping
    // forever.
    while (card->State() != CardState::FaceUp && frames < 60) {
        EXPECT_THAT(flips, IsEmpty()) << "reported before the turn ended, frame " << frames;
        Frame();
        ++frames;
    }
    // 0.3 s are 18 frames, and one more passes before the end is noticed.
    EXPECT_NEAR(frames, 19, 1) << "FlipUp lasts 0.3 s";
    EXPECT_THAT(flips, ElementsAre(card));
    EXPECT_FALSE(card->GetComponent<platform::Animation>()->IsPlaying());
    EXPECT_NEAR(Holder().LocalEulerAngles().y, 180.0f, 1e-3f) << "the face shows";
    EXPECT_THAT(sounds.Started(), ElementsAre("Flip"));
}

TEST_F(MemoryCardTest, APressIsTakenOnlyByAFaceDownCardTheTableAllows) {
    Press();
    EXPECT_EQ(card->State(), CardState::None) << "a waiting card";
    Land({0.0f, 0.0f, 0.0f});
    allowFlip = false;
    Press();
    EXPECT_EQ(card->State(), CardState::FaceDown) << "two presses pending on the table";
    // With no callback set the press is refused, so a card without a table cannot be turned.
    card->CanFlipCard = nullptr;
    Press();
    EXPECT_EQ(card->State(), CardState::FaceDown) << "no table to ask";
    EXPECT_EQ(touches, 0);

    card->CanFlipCard = [this] { return allowFlip; };
    allowFlip = true;
    Press();
    // No frame runs between the two presses, so the first must change the state at once for the
    // second to be refused.
    Press();
    EXPECT_EQ(touches, 1) << "a turning card";
    RunUntil([&] { return card->State() == CardState::FaceUp; });
    Press();
    EXPECT_EQ(touches, 1) << "a face-up card";
    EXPECT_THAT(flips, ElementsAre(card));
}

TEST_F(MemoryCardTest, AMismatchPlaysWrongThenFlipAndIsFaceDownOnlyAfterBothClips) {
    Land({0.0f, 0.0f, 0.0f});
    TurnUp();
    // Forgets the "Flip" of turning up, so the list holds the sounds of the mismatch alone.
    sounds.Clear();
    card->StartAnimation(AnimatorState::Mismatching);

    int frames = 0;
    int flipFrame = -1;
    // The card counts as animating through both clips, with no face-down moment between them.
    // ExecutingMismatchingAnimation also stays true while the card turns back.
    while (card->State() == CardState::Animating && frames < 120) {
        EXPECT_TRUE(card->ExecutingMismatchingAnimation());
        Frame();
        ++frames;
        // The second sound marks the change from shaking to turning down, and the frame is noted
        // once.
        if (flipFrame < 0 && sounds.Started().size() == 2) {
            flipFrame = frames;
            EXPECT_EQ(card->Animator()->State(), AnimatorState::FlippingDown) << "turning down once the shake has ended";
        }
    }
    EXPECT_THAT(sounds.Started(), ElementsAre("Wrong", "Flip"));
    EXPECT_NEAR(flipFrame, 29, 1) << "the shake lasts 0.45 s";
    EXPECT_NEAR(frames, 29 + 19, 2) << "then FlipDown's 0.3 s";
    EXPECT_EQ(card->State(), CardState::FaceDown);
    EXPECT_FALSE(card->ExecutingMismatchingAnimation());
    EXPECT_NEAR(Holder().LocalEulerAngles().y, 0.0f, 1e-3f) << "the back shows";
    // The single entry comes from TurnUp, before the mismatch began.
    EXPECT_THAT(flips, ElementsAre(card)) << "turning down reports nothing";
}

// Where a card is when the table collects it.
struct CollectionCase {
    const char* label;
    // Brings a landed card into the middle of an animation. It works on the fixture from outside,
    // which is why the fixture's helpers are public.
    std::function<void(MemoryCardTest&)> underWay;
    size_t turnsReported;  // by the time of the collection

    // GoogleTest finds this overload when it prints a parameter, so a failure shows the label
    // instead of the raw bytes of the struct.
    friend void PrintTo(const CollectionCase& c, std::ostream* os) { *os << c.label; }
};

// MemoryCardTest already brings the test base class, so the parameter is added through the
// interface rather than through TestWithParam.
class MemoryCardCollectionTest : public MemoryCardTest, public ::testing::WithParamInterface<CollectionCase> {};

TEST_P(MemoryCardCollectionTest, ACollectionUnderWayEndsWaitingWithEverythingPutBack) {
    card->GetTransform().SetLocalPosition(card->OriginalPosition());
    Land({1.0f, 1.5f, 0.0f});
    // A scale other than 1 is needed to see that the collection puts the scale back.
    card->SetScale(0.74f);
    GetParam().underWay(*this);
    // Stops the case if the animation has already ended, since nothing would then be interrupted.
    ASSERT_EQ(card->State(), CardState::Animating);

    card->StartAnimation(AnimatorState::PickingUp);
    const int frames = RunUntil([&] { return card->State() == CardState::None; });
    // 0.4 s are 24 frames, and one more passes before the end is noticed.
    EXPECT_NEAR(frames, 25, 1) << "the collection lasts 0.4 s";
    // 40 frames outlast each interrupted clip, the longest being the entry with 30, so one that
    // still ran would have moved the card by now.
    for (int i = 0; i < 40; ++i) Frame();  // a clip that was under way must not turn the card again

    EXPECT_EQ(card->State(), CardState::None);
    EXPECT_EQ(card->Animator()->State(), AnimatorState::None);
    ExpectNear(card->GetTransform().LocalPosition(), card->OriginalPosition());
    ExpectUpright(card->GetTransform().LocalRotation());
    ExpectUpright(Holder().LocalRotation());
    EXPECT_EQ(card->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(flips.size(), GetParam().turnsReported) << "a turn cut short is not reported";
}

// A shaking card was turned up before, so one turn is already reported. The turn that is cut short
// and the repeated entry report none. The labels become part of the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(MemoryCard, MemoryCardCollectionTest,
                         ::testing::Values(CollectionCase{"TurningUp",
                                                          [](MemoryCardTest& test) {
                                                              test.Press();
                                                              // 8 of the turn's 18 frames leave the card on edge,
                                                              // well away from both 0 and 180 degrees, so its
                                                              // holder really has to be turned back.
                                                              for (int i = 0; i < 8; ++i) test.Frame();
                                                              const float y = test.Holder().LocalEulerAngles().y;
                                                              EXPECT_GT(y, 10.0f);
                                                              EXPECT_LT(y, 170.0f);
                                                          },
                                                          0},
                                           CollectionCase{"Shaking",
                                                          [](MemoryCardTest& test) {
                                                              test.TurnUp();
                                                              test.card->StartAnimation(AnimatorState::Mismatching);
                                                              for (int i = 0; i < 5; ++i) test.Frame();
                                                          },
                                                          1},
                                           CollectionCase{"Entering",
                                                          [](MemoryCardTest& test) {
                                                              // The card has already landed, and this starts a
                                                              // second entry that the collection cuts short after
                                                              // 5 of its 30 frames.
                                                              test.card->StartAnimation(AnimatorState::EnteringInGame);
                                                              for (int i = 0; i < 5; ++i) test.Frame();
                                                          },
                                                          0}),
                         [](const ::testing::TestParamInfo<CollectionCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace games::memory
