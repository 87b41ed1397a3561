/*
 * Checks the piano game's mode carousel, from its angle arithmetic up to touches, snaps, clicks
 * and sounds. The first tests feed tables of angles to static functions. The others share a
 * fixture that builds a carousel with six buttons 60 degrees apart, sends it touches through a
 * camera, steps frames and reads back the angle, the drag state, the announced modes and the sound
 * starts. Where one carousel serves several cases, the angle is set anew first, since the last
 * case leaves it turned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PianoTestSupport.h"
#include "games/piano/CarouselButton.h"
#include "games/piano/CarouselController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/rendering/MeshFilter.h"

namespace games::piano::testing {
namespace {

using platform::TouchPhase;
using DragState = CarouselController::DragState;

// A boundary belongs to the lower sector when snapping and to the upper one for the sound: 30
// snaps back to PIANO, yet its sound sector is already 60.
TEST(CarouselAnglesTest, SnapSectorsAndSoundSectorsMeetAtTheirBoundariesFromOppositeSides) {
    struct Case {
        float angle;
        PlinkaroMode snap;
    };
    // The sector of 0 wraps: 330 is still STARS, while 330.5 and 359.9 are PIANO again.
    for (const Case& c : {Case{0.0f, PlinkaroMode::PIANO}, Case{30.0f, PlinkaroMode::PIANO}, Case{30.5f, PlinkaroMode::ANIMALS},
                          Case{90.0f, PlinkaroMode::ANIMALS}, Case{90.5f, PlinkaroMode::NUMBERS}, Case{150.0f, PlinkaroMode::NUMBERS},
                          Case{210.0f, PlinkaroMode::COLORS}, Case{270.0f, PlinkaroMode::LEAVES}, Case{330.0f, PlinkaroMode::STARS},
                          Case{330.5f, PlinkaroMode::PIANO}, Case{359.9f, PlinkaroMode::PIANO}}) {
        EXPECT_EQ(CarouselController::ModeOfAngle(c.angle), c.snap) << c.angle;
    }
    struct Sector {
        int degree;
        int sector;
    };
    // The sound works in whole degrees, and both 330 and 360 give sector 0, not 360.
    for (const Sector& s : {Sector{0, 0}, Sector{29, 0}, Sector{30, 60}, Sector{89, 60}, Sector{90, 120}, Sector{209, 180},
                            Sector{210, 240}, Sector{329, 300}, Sector{330, 0}, Sector{360, 0}}) {
        EXPECT_EQ(CarouselController::UpdateDegree(s.degree), s.sector) << s.degree;
    }
}

// From 350 to 10 the way is 20 degrees up, so halfway is 360, which is not wrapped to 0. A t below
// 0 stays at the start. Past the end the overshoot reaches one more span at most: 0 to 60 at 3
// gives 120, not 180. From 300 to 0 at 1.5 the overshoot counts from the end, which gives 30, not
// 390.
TEST(CarouselAnglesTest, InterpolatesTheShortWayRoundAndOvershootsPastTheEndUnclamped) {
    struct Case {
        float start, end, t, angle;
    };
    for (const Case& c : {Case{0, 60, 0.5f, 30}, Case{350, 10, 0.5f, 360}, Case{10, 350, 0.5f, 0}, Case{0, 60, -1.0f, 0},
                          Case{0, 60, 1.25f, 75}, Case{0, 60, 3.0f, 120}, Case{0, 180, 0.5f, 90}, Case{300, 0, 1.5f, 30}}) {
        EXPECT_FLOAT_EQ(CarouselController::LerpAngleNoClamp(c.start, c.end, c.t), c.angle) << c.start << " to " << c.end << " at " << c.t;
    }
}

// The limit itself is out: 4 degrees off is near, 5 is not. The distance wraps, so 356 is 4 away
// from 0, and 360 is the same as 0.
TEST(CarouselAnglesTest, AModeButtonCountsAsNearWithinFiveWholeDegrees) {
    struct Case {
        int degree, target;
        bool near;
    };
    for (const Case& c :
         {Case{0, 0, true}, Case{3, 0, true}, Case{4, 0, true}, Case{5, 0, false}, Case{356, 0, true}, Case{355, 0, false},
          Case{360, 0, true}, Case{60, 60, true}, Case{64, 60, true}, Case{65, 60, false}, Case{56, 60, true}, Case{55, 60, false}}) {
        EXPECT_EQ(CarouselButton::IsNear(c.degree, c.target), c.near) << c.degree << " near " << c.target;
    }
}

// A carousel at the origin with its six mode buttons, turning on a linear curve.
class CarouselTest : public PianoTest {
protected:
    CarouselTest() {
        InstallAudio({{CarouselController::kSelectSound, 50}});
        camera = &MakeCamera();
        platform::GameObject& object = platform::GameObject::Create("Carousel");
        // Inactive until every link below is set, so the carousel does not start up half wired.
        object.SetActive(false);
        carousel = &object.AddComponent<CarouselController>();
        carousel->_camera = camera;
        carousel->_carouselAnimationSpeedCurve = platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        carousel->Construct(*audio);
        for (int degree = 0; degree < 360; degree += 60) {
            platform::GameObject& child = object.AddChild("Mode" + std::to_string(degree));
            child.GetTransform().SetLocalPosition({0.0f, -3.0f, 0.0f});
            auto& button = child.AddComponent<CarouselButton>();
            button._carouselController = carousel;
            button._buttonDegree = degree;
            // Left is 60 degrees up and right 60 down, kept in 0 to 359: the button at 0 has 60 on
            // its left and 300 on its right.
            button._leftButtonDegree = (degree + 60) % 360;
            button._rightButtonDegree = (degree + 300) % 360;
            button._mode = CarouselController::ModeOfAngle(static_cast<float>(degree));
            buttons.push_back(&button);
            carousel->_carouselButtons.emplace_back(&child);
        }
        object.SetActive(true);
        // Added after the activation, so the list holds only modes announced from here on.
        carousel->PerformModeChange.AddListener([this](PlinkaroMode mode) { changes.push_back(mode); });
    }

    // A finger down near the carousel's centre, then moved to each point in turn, a frame each.
    void Drag(glm::vec2 from, const std::vector<glm::vec2>& to) {
        // The press rests for two frames before the first move. The finger is still down on
        // return; Lift ends it.
        Touch(0, TouchPhase::Began, Screen(*camera, from));
        Step();
        Touch(0, TouchPhase::Stationary, Screen(*camera, from));
        Step();
        for (glm::vec2 point : to) {
            Touch(0, TouchPhase::Moved, Screen(*camera, point));
            Step();
        }
    }
    void Lift(glm::vec2 at) {
        Touch(0, TouchPhase::Ended, Screen(*camera, at));
        Step();
    }

    platform::Camera* camera = nullptr;
    CarouselController* carousel = nullptr;
    // The index times 60 is the button's degree.
    std::vector<CarouselButton*> buttons;  // PIANO, ANIMALS, NUMBERS, COLORS, LEAVES, STARS
    std::vector<PlinkaroMode> changes;
};

TEST_F(CarouselTest, EveryModeButtonGetsThePrismAsItsMeshAndItsCollider) {
    for (const platform::Ref<platform::GameObject>& button : carousel->_carouselButtons) {
        const auto* filter = button.Get()->GetComponent<platform::MeshFilter>();
        const auto* collider = button.Get()->GetComponent<platform::MeshCollider>();
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(filter->sharedMesh, collider->SharedMesh());
        EXPECT_EQ(filter->sharedMesh->VertexCount(), 6u);
    }
    // LEAVES is the fifth button: 4 * 60 = 240.
    EXPECT_EQ(carousel->ModeAngle(PlinkaroMode::LEAVES), 240.0f);
}

TEST_F(CarouselTest, ADragTurnsSeventyFiveDegreesPerWorldUnitOfTheFinger) {
    Drag({0.1f, 0.0f}, {{1.1f, 0.0f}});
    EXPECT_EQ(carousel->CurrentState(), DragState::DraggingCarousel);
    EXPECT_NEAR(carousel->ZAngle(), 75.0f, 1e-3f);
    Lift({1.1f, 0.0f});

    // Back to 0, so the second drag can be read by itself. Its two half-unit moves add up to -75
    // degrees, which reads as 285.
    carousel->SetAngles({0.0f, 0.0f, 0.0f});
    Drag({0.1f, 0.0f}, {{-0.4f, 0.0f}, {-0.9f, 0.0f}});
    EXPECT_NEAR(carousel->ZAngle(), 285.0f, 1e-3f);
}

// Were this press taken as a grip on the carousel, two units would turn it 150 degrees. It counts
// as a plain drag instead.
TEST_F(CarouselTest, APressAwayFromTheCentreDoesNotTurnIt) {
    Drag({0.9f, 0.0f}, {{2.9f, 0.0f}});
    EXPECT_EQ(carousel->CurrentState(), DragState::Dragging);
    EXPECT_EQ(carousel->ZAngle(), 0.0f);
    Lift({2.9f, 0.0f});
    EXPECT_EQ(carousel->CurrentState(), DragState::None);
}

TEST_F(CarouselTest, AReleaseSnapsByTheSectorOfTheAngle) {
    struct Case {
        float angle;
        float snapped;
        PlinkaroMode mode;
    };
    for (const Case& c : {Case{30.0f, 0.0f, PlinkaroMode::PIANO}, Case{30.5f, 60.0f, PlinkaroMode::ANIMALS},
                          Case{330.0f, 300.0f, PlinkaroMode::STARS}, Case{331.0f, 0.0f, PlinkaroMode::PIANO}}) {
        carousel->SetAngles({0.0f, 0.0f, c.angle});
        // Straight up: the angle stays, the finger moves far enough to snap.
        Drag({0.0f, 0.0f}, {{0.0f, 0.1f}});
        Lift({0.0f, 0.1f});
        // Two seconds, ample for a turn of 30 degrees at most.
        Step(120);
        EXPECT_FLOAT_EQ(carousel->ZAngle(), c.snapped) << c.angle;
        EXPECT_EQ(carousel->Mode(), c.mode) << c.angle;
    }
}

// 40 lies in the ANIMALS sector, so a snap would pull it to 60. The finger moves 0.04 here,
// against the 0.1 that does snap in the test above.
TEST_F(CarouselTest, AReleaseAfterLessThanAFewHundredthsOfAUnitKeepsTheAngle) {
    carousel->SetAngles({0.0f, 0.0f, 40.0f});
    Drag({0.0f, 0.0f}, {{0.0f, 0.04f}});
    Lift({0.0f, 0.04f});
    Step(120);
    EXPECT_FLOAT_EQ(carousel->ZAngle(), 40.0f);
    EXPECT_TRUE(changes.empty());
}

// The time grows with the angle: 60 degrees take 40 frames and 180 take 120, 1.5 degrees a frame
// on the fixture's linear curve.
TEST_F(CarouselTest, ASnapTurnsAtTheSpeedOfSixtyDegreesInTwoThirdsOfASecond) {
    struct Case {
        PlinkaroMode mode;
        float angle;
        int frames;  // after the turn's one-frame wait, at 60 frames a second
    };
    for (const Case& c : {Case{PlinkaroMode::ANIMALS, 60.0f, 40}, Case{PlinkaroMode::COLORS, 180.0f, 120}}) {
        carousel->SetAngles({0.0f, 0.0f, 0.0f});
        changes.clear();
        carousel->SetMode(c.mode);
        Step(c.frames / 2);
        EXPECT_NEAR(carousel->ZAngle(), c.angle / 2.0f, 0.01f) << c.angle;
        EXPECT_EQ(changes, std::vector<PlinkaroMode>{c.mode}) << "the mode changes as the turn begins";
        // For 60 degrees this makes 20 + 18 = 38 frames, just short of the end; the three below
        // bring it to 41, past the 40 frames and the wait.
        Step(c.frames / 2 - 2);
        EXPECT_LT(carousel->ZAngle(), c.angle) << c.angle;
        Step(3);
        EXPECT_FLOAT_EQ(carousel->ZAngle(), c.angle);
    }
    // The loop has left the carousel at 180, which is already the angle of COLORS.
    changes.clear();
    carousel->SetMode(PlinkaroMode::COLORS);
    Step(5);
    EXPECT_TRUE(changes.empty()) << "a turn to where the carousel stands changes nothing";
}

TEST_F(CarouselTest, APressDuringTheCountdownIsIgnored) {
    carousel->SetCountDownOnGoing(true);
    Drag({0.0f, 0.0f}, {{1.0f, 0.0f}});
    EXPECT_EQ(carousel->CurrentState(), DragState::None);
    EXPECT_EQ(carousel->ZAngle(), 0.0f);
    // A click reaches the carousel by another way than a touch, so the lock is checked for it as
    // well.
    buttons[1]->OnClick();
    Step(60);
    EXPECT_EQ(carousel->ZAngle(), 0.0f);
    EXPECT_TRUE(changes.empty());
}

// Sectors are compared once a frame, after rounding: from 0 to 100 passes 30 and 90 but sounds
// once. Then 89.4 rounds to 89, sector 60, and 10 is sector 0, which makes three starts.
TEST_F(CarouselTest, TheSectorSoundPlaysOnceInEachFrameTheSectorChanges) {
    Step();
    carousel->SetAngles({0.0f, 0.0f, 100.0f});  // over two boundaries at once
    Step(2);
    EXPECT_EQ(voices->Starts(CarouselController::kSelectSound), 1);
    carousel->SetAngles({0.0f, 0.0f, 89.6f});  // rounds to 90: still the same sector
    Step();
    EXPECT_EQ(voices->Starts(CarouselController::kSelectSound), 1);
    carousel->SetAngles({0.0f, 0.0f, 89.4f});
    Step();
    carousel->SetAngles({0.0f, 0.0f, 10.0f});
    Step();
    EXPECT_EQ(voices->Starts(CarouselController::kSelectSound), 3);
}

// A click turns the carousel if it stands near one of the button's two neighbour degrees. ANIMALS
// has 0 on one side, and 3 is near 0, so this click turns.
TEST_F(CarouselTest, TheNeighbourButtonTurnsSixtyDegreesFromNearItsAngleAndAnyOtherJumps) {
    carousel->SetAngles({0.0f, 0.0f, 3.0f});
    buttons[1]->OnClick();  // ANIMALS, right of PIANO
    EXPECT_EQ(changes, std::vector<PlinkaroMode>{PlinkaroMode::ANIMALS}) << "the mode changes at once";
    EXPECT_EQ(carousel->Mode(), PlinkaroMode::PIANO) << "the carousel's own mode stays";
    Step(5);
    EXPECT_GT(carousel->ZAngle(), 3.0f);
    EXPECT_LT(carousel->ZAngle(), 60.0f);
    Step(120);
    EXPECT_FLOAT_EQ(carousel->ZAngle(), 60.0f);

    // The neighbours of STARS are 240 and 0, and the carousel stands at 60. The jump is done
    // within the click, so no frame is stepped before the check.
    buttons[5]->OnClick();  // STARS from ANIMALS: not a neighbour
    EXPECT_FLOAT_EQ(carousel->ZAngle(), 300.0f);
    buttons[0]->OnClick();  // PIANO from STARS: left of it, across 0
    Step(120);
    EXPECT_FLOAT_EQ(carousel->ZAngle(), 0.0f);

    carousel->SetAngles({0.0f, 0.0f, 5.0f});
    buttons[1]->OnClick();
    EXPECT_FLOAT_EQ(carousel->ZAngle(), 60.0f) << "five whole degrees off, it jumps";
}

}  // namespace
}  // namespace games::piano::testing
