/*
 * Drives the drag and drop controller with simulated touches and checks which toys it picks, moves
 * and drops, and which slots take them. Tests queue touches for numbered fingers and then step the
 * engine, since the controller acts on them during a frame. A toy reports its drop through the
 * callback given to Init, which appends to a shared list, while slots are asked directly what they
 * hold. Blocked picks, repeated registration, a missing camera and a missing collider are covered
 * too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gamesframework/touch/DragAndDropController.h"
#include "gamesframework/touch/DropSlot.h"
#include "gamesframework/touch/PickableObject.h"
#include "touch/TouchTest.h"

namespace gamesframework {
namespace {

using platform::LogLevel;
using platform::TouchPhase;

// Two toys, A at (-3, 0) and B at (3, 0), picked under "Hand"; drops are recorded in order.
class DragAndDropControllerTest : public testing::TouchTest {
protected:
    // MakeToy runs while the fixture is still being built. It takes the address of hand, which is
    // declared before the toys and so already bound. The callback merely stores this, so it does
    // no harm that drops is constructed later.
    DragAndDropControllerTest()
        : hand(platform::GameObject::Create("Hand").GetTransform()),
          controller(platform::GameObject::Create("DragAndDrop").AddComponent<DragAndDropController>()),
          a(MakeToy("A", {-3.0f, 0.0f})),
          b(MakeToy("B", {3.0f, 0.0f})) {
        controller._camera = &camera;
    }

    PickableObject& MakeToy(const char* name, glm::vec2 at) {
        PickableObject& toy = MakePickable(name, glm::vec3(at, 0.0f));
        toy.Init([this](PickableObject& dropped) { drops.push_back(&dropped); }, 0.0f, &hand);
        return toy;
    }

    // Behind the toys (z 1), so a touch on a toy over a slot finds the toy first.
    DropSlot& MakeSlot(const char* name, glm::vec2 at, glm::vec2 size = {2.0f, 2.0f}) {
        DropSlot& slot = MakeBox(name, glm::vec3(at, 1.0f), size).GetGameObject().AddComponent<DropSlot>();
        controller.RegisterDropSlots(slot);
        return slot;
    }

    // Picks the toy with the finger, moves it to the point and lifts the finger there.
    void DragAndDrop(int finger, const PickableObject& toy, glm::vec2 to) {
        // Each phase gets a frame of its own. The first touch lands on the toy's present position,
        // so a toy that was moved earlier can be dragged again.
        Touch(finger, TouchPhase::Began, Xy(toy));
        Step();
        Touch(finger, TouchPhase::Moved, to);
        Step();
        Touch(finger, TouchPhase::Ended, to);
        Step();
    }

    // Compares x and y only; depth needs a check of its own.
    static void ExpectAt(const PickableObject& toy, glm::vec2 at) {
        EXPECT_NEAR(Xy(toy).x, at.x, 1e-4f) << toy.GetGameObject().Name();
        EXPECT_NEAR(Xy(toy).y, at.y, 1e-4f) << toy.GetGameObject().Name();
    }

    // Members are initialised in this order, whatever the constructor's list says, so hand must
    // stay above a and b.
    platform::Transform& hand;
    DragAndDropController& controller;
    PickableObject& a;
    PickableObject& b;
    // Filled by the callback from MakeToy; a toy whose Init is called again with another callback
    // no longer records here.
    std::vector<PickableObject*> drops;
};

TEST_F(DragAndDropControllerTest, TwoFingersMoveTwoObjectsIndependently) {
    Touch(0, TouchPhase::Began, {-3.0f, 0.0f});
    Touch(1, TouchPhase::Began, {3.0f, 0.0f});
    Step();
    EXPECT_EQ(a.GetTransform().Parent(), &hand);
    EXPECT_EQ(b.GetTransform().Parent(), &hand);

    Touch(0, TouchPhase::Moved, {-2.0f, 1.0f});
    Touch(1, TouchPhase::Moved, {4.0f, -1.0f});
    Step();
    ExpectAt(a, {-2.0f, 1.0f});
    ExpectAt(b, {4.0f, -1.0f});
    EXPECT_EQ(a.GetTransform().Position().z, 0.0f) << "the object keeps its depth, not the camera's";

    Touch(0, TouchPhase::Ended, {-2.0f, 1.0f});
    Step();
    EXPECT_EQ(drops, std::vector<PickableObject*>{&a}) << "only the lifted finger drops";
    Touch(1, TouchPhase::Moved, {5.0f, 2.0f});
    // This touch finds nothing in the same frame in which finger 1 moves, and must not disturb the
    // toy that finger 1 holds.
    Touch(2, TouchPhase::Began, {-4.0f, 3.0f});  // nothing under it
    Step();
    ExpectAt(a, {-2.0f, 1.0f});
    ExpectAt(b, {5.0f, 2.0f});
    Touch(1, TouchPhase::Canceled, {5.0f, 2.0f});
    Step();
    EXPECT_EQ(drops, (std::vector<PickableObject*>{&a, &b})) << "a cancelled touch drops too";
}

TEST_F(DragAndDropControllerTest, ASecondBeganOfTheSameFingerTakesTheNewObjectWithoutDroppingTheOld) {
    Touch(0, TouchPhase::Began, Xy(a));
    Step();
    Touch(0, TouchPhase::Began, Xy(b));
    Step();
    EXPECT_TRUE(drops.empty());
    Touch(0, TouchPhase::Moved, {0.0f, 3.0f});
    Step();
    // A stays where it was picked: the finger's later moves go to B alone, and A's callback never
    // runs.
    ExpectAt(a, {-3.0f, 0.0f});
    ExpectAt(b, {0.0f, 3.0f});
    Touch(0, TouchPhase::Ended, {0.0f, 3.0f});
    Step();
    EXPECT_EQ(drops, std::vector<PickableObject*>{&b});
}

TEST_F(DragAndDropControllerTest, BlockedPicksSkipTheRestOfTheFrameAndDropHeldObjectsAtTheirNextMove) {
    DropSlot& slot = MakeSlot("Slot", {0.0f, -3.0f});
    Touch(0, TouchPhase::Began, {0.0f, 4.0f});  // finger 0 is first in the touch list and holds nothing
    Touch(1, TouchPhase::Began, Xy(a));
    Step();

    // The touch list is handled in order. Finger 0's new touch meets the block and ends the
    // handling for that frame, so finger 1's move behind it is lost and A stays at (-3, 0) until
    // the next frame.
    controller.BlockPicks();
    Touch(0, TouchPhase::Began, Xy(b));  // finger 0 touches down again, now on B
    Touch(1, TouchPhase::Moved, {0.0f, -3.0f});
    Step();
    EXPECT_EQ(b.GetTransform().Parent(), nullptr) << "a new touch is not picked";
    ExpectAt(a, {-3.0f, 0.0f});
    EXPECT_TRUE(drops.empty()) << "touches after the blocked one are not handled this frame";

    Touch(1, TouchPhase::Moved, {0.0f, -3.0f});
    Step();
    ExpectAt(a, {0.0f, -3.0f});
    EXPECT_EQ(drops, std::vector<PickableObject*>{&a}) << "the held object drops at its next move";
    // The toy lies at the slot's centre, so position is not what keeps the slot empty: a drop
    // forced by the block passes the slots by.
    EXPECT_FALSE(slot.IsOccupied()) << "without a test of the slots";

    Touch(1, TouchPhase::Moved, {2.0f, 2.0f});
    Touch(1, TouchPhase::Ended, {2.0f, 2.0f});
    Step(2);
    ExpectAt(a, {0.0f, -3.0f});
    EXPECT_EQ(drops.size(), 1u) << "the finger was let go of";

    controller.UnblockPicks();
    // Finger 0 was never lifted, so a fresh finger does the drag. The slot taking B shows that
    // unblocking restores both picking and the slot test.
    DragAndDrop(2, b, {0.0f, -3.0f});
    EXPECT_TRUE(slot.IsOccupiedByPickableObject(b));
}

TEST_F(DragAndDropControllerTest, DroppingOverASlotAttachesAndDroppingElsewhereEmptiesOnlyThatSlot) {
    DropSlot& left = MakeSlot("Left", {-6.0f, -3.0f});
    DropSlot& right = MakeSlot("Right", {6.0f, -3.0f});
    left._tag = "round";
    EXPECT_EQ(left.GetTag(), "round");
    // Starts true so that the check below fails if the callback never runs, as well as if the slot
    // was already filled when it ran.
    bool attachedWhenCalledBack = true;
    a.Init([&](PickableObject& dropped) { attachedWhenCalledBack = left.IsOccupiedByPickableObject(dropped); }, 0.0f, &hand);

    // The slot is 2 by 2 around (-6, -3), reaching from -7 to -5 and from -4 to -2, so this point
    // is inside but off centre.
    DragAndDrop(0, a, {-6.5f, -2.5f});
    EXPECT_FALSE(attachedWhenCalledBack) << "the drop callback runs before the slots";
    EXPECT_TRUE(left.IsOccupiedByPickableObject(a));
    EXPECT_FALSE(right.IsOccupied());
    DragAndDrop(1, b, {6.0f, -3.0f});
    EXPECT_TRUE(right.IsOccupiedByPickableObject(b));

    // The point is outside both slots. Left held A and lets go of it; right holds B and is not
    // affected by a drop of A.
    DragAndDrop(0, a, {0.0f, 3.0f});
    EXPECT_FALSE(left.IsOccupied());
    EXPECT_TRUE(right.IsOccupiedByPickableObject(b));

    right.RemoveOccupiedObject();
    EXPECT_FALSE(right.IsOccupied());
}

TEST_F(DragAndDropControllerTest, OverlappingSlotsBothTakeTheObjectAndAnUnregisteredSlotTakesNothing) {
    DropSlot& first = MakeSlot("First", {-1.0f, -3.0f});
    DropSlot& second = MakeSlot("Second", {1.0f, -3.0f});
    DropSlot& gone = MakeSlot("Gone", {0.0f, -3.0f});
    // MakeSlot has registered it once already, so this makes two registrations, and the single
    // removal below leaves one in force.
    controller.RegisterDropSlots(gone);
    controller.UnregisterDropSlots(gone);
    EXPECT_FALSE(gone.IsOccupied());

    // The first slot spans x from -2 to 0 and the second from 0 to 2, so x 0 lies on the edge they
    // share.
    DragAndDrop(0, a, {0.0f, -3.0f});
    EXPECT_TRUE(first.IsOccupiedByPickableObject(a));
    EXPECT_TRUE(second.IsOccupiedByPickableObject(a));
    EXPECT_TRUE(gone.IsOccupiedByPickableObject(a)) << "it was registered twice and unregistered once";
    controller.UnregisterDropSlots(gone);
    DragAndDrop(0, a, {0.0f, 3.0f});
    // Now that it has no registration left, the controller no longer tells the slot about drops,
    // so it keeps A although A has been dragged away.
    EXPECT_TRUE(gone.IsOccupiedByPickableObject(a));
    EXPECT_FALSE(first.IsOccupied());
}

TEST_F(DragAndDropControllerTest, TouchesOnNothingOnAPlainColliderOrOnATravellingObjectPickNothing) {
    MakeBox("Wall", {0.0f, 3.0f, 0.0f});
    a.Pick();
    // Four units from the origin, far enough that the journey is still under way when the touch
    // arrives.
    a.Drag({-3.0f, -4.0f, 0.0f});
    a.StartCoroutine(a.MoveToOrigin());
    ASSERT_FALSE(a.Interactable());
    // Pick put A under the hand; taking it out again lets the parent check at the end reveal a new
    // pick.
    a.GetTransform().SetParent(nullptr, true);

    Touch(0, TouchPhase::Began, {0.0f, 3.0f});
    Touch(1, TouchPhase::Began, {-6.0f, 3.0f});
    Touch(2, TouchPhase::Began, Xy(a));
    Step();
    Touch(0, TouchPhase::Ended, {0.0f, 3.0f});
    Touch(1, TouchPhase::Ended, {-6.0f, 3.0f});
    Touch(2, TouchPhase::Ended, Xy(a));
    Step();
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(drops.empty());
}

TEST_F(DragAndDropControllerTest, WithoutACameraTouchesAreIgnoredWithOneError) {
    controller._camera = nullptr;
    Touch(0, TouchPhase::Began, Xy(a));
    Step();
    Touch(0, TouchPhase::Moved, {0.0f, 0.0f});
    Step();
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    // Two frames had touches, so a count of one shows that the error is not repeated for each of
    // them.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DragAndDropController on 'DragAndDrop' has no camera"));
}

TEST_F(DragAndDropControllerTest, ASlotWithoutAColliderLogsAndTakesNothing) {
    auto& bare = platform::GameObject::Create("Bare").AddComponent<DropSlot>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DropSlot on 'Bare' has no 2D collider"));
    controller.RegisterDropSlots(bare);
    // The bare object stands at the origin, exactly where A is dropped, so the missing collider
    // alone keeps it from taking A.
    DragAndDrop(0, a, {0.0f, 0.0f});
    EXPECT_FALSE(bare.IsDroppedInside(a));
    EXPECT_FALSE(bare.IsOccupied());
    EXPECT_EQ(drops, std::vector<PickableObject*>{&a});
}

}  // namespace
}  // namespace gamesframework
