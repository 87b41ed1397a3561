/*
 * Exercises a pickable object directly, without touches: picking, dragging, dropping, the journey
 * back to where it was picked, and switching its collider. Pick records the position that
 * MoveToOrigin later returns to, so a journey without a pick has no goal. Drops are recorded
 * through the callback given to Init. The journey is a coroutine, and the fixture keeps its handle
 * to ask whether it is still running.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "gamesframework/touch/PickableObject.h"
#include "platform/physics2d/Physics2D.h"
#include "touch/TouchTest.h"

namespace gamesframework {
namespace {

using platform::LogLevel;

class PickableObjectTest : public testing::TouchTest {
protected:
    PickableObjectTest()
        : hand(platform::GameObject::Create("Hand")),
          shelf(platform::GameObject::Create("Shelf")),
          pickable(MakePickable("Toy", {0.0f, 0.0f, 0.0f})) {
        // The hand stands far from the toy, so a pick that kept the local position instead of the
        // world position would show as a large jump.
        hand.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
        shelf.GetTransform().SetPosition({-1.0f, -2.0f, 0.0f});
        pickable.GetTransform().SetParent(&shelf.GetTransform(), true);
        // Set after the parent, as a world position; the depth of 2 differs from the depths passed
        // to Drag, so a lost depth would be noticed.
        pickable.GetTransform().SetPosition({3.0f, 4.0f, 2.0f});
        pickable.Init([this](PickableObject& dropped) { drops.push_back(&dropped); }, 8.0f, &hand.GetTransform());
    }

    bool Running() { return engine().Routines().IsRunning(routine); }

    platform::GameObject& hand;
    platform::GameObject& shelf;
    PickableObject& pickable;
    std::vector<PickableObject*> drops;
    // Holds the journey a test has started; Running reports on whichever was stored last.
    platform::Coroutine routine{};
};

TEST_F(PickableObjectTest, PickGoesUnderTheRootInPlaceDragKeepsTheDepthAndDropCallsBack) {
    EXPECT_TRUE(pickable.Interactable());
    EXPECT_NE(pickable.Collider(), nullptr);
    pickable.Pick();
    EXPECT_EQ(pickable.GetTransform().Parent(), &hand.GetTransform());
    EXPECT_EQ(pickable.GetTransform().Position(), glm::vec3(3.0f, 4.0f, 2.0f));

    pickable.Drag({-5.0f, 1.5f, -10.0f});
    // x and y come from the point, while its z of -10 is ignored and the toy's own 2 stays.
    EXPECT_EQ(pickable.GetTransform().Position(), glm::vec3(-5.0f, 1.5f, 2.0f));
    pickable.Drag({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
    // A point that is not finite is refused as a whole, so even its valid coordinates change
    // nothing.
    EXPECT_EQ(pickable.GetTransform().Position(), glm::vec3(-5.0f, 1.5f, 2.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PickableObject.Drag on 'Toy': the point is not finite"));

    EXPECT_TRUE(drops.empty()) << "dragging does not drop";
    pickable.Drop();
    EXPECT_EQ(drops, std::vector<PickableObject*>{&pickable});

    // A second Init replaces the callback and the root together, here with none of either.
    pickable.Init(nullptr, 0.0f, nullptr);
    pickable.Drop();  // no callback: nothing happens
    EXPECT_EQ(drops.size(), 1u);
    pickable.Pick();
    EXPECT_EQ(pickable.GetTransform().Parent(), nullptr) << "without a root object the pick leaves it at the scene's root";
}

TEST_F(PickableObjectTest, InitRefusesAnEndOfScreenThatIsNotANumber) {
    pickable.Init(nullptr, std::numeric_limits<float>::infinity(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the end of the screen (inf) is not a finite number; nothing changed"));
    // The refused call passed no callback. Had it been applied even in part, this drop would go
    // unrecorded.
    pickable.Drop();
    EXPECT_EQ(drops.size(), 1u) << "the callback set before is kept";
}

TEST_F(PickableObjectTest, MoveToOriginLandsExactlyOnTheOriginEvenWhenOneStepIsLongerThanTheStopRadius) {
    // At dt 0.1 a step is 2.5 units, far more than twice the stop radius (about 0.32); from 11.25 units
    // away, uncapped steps would end 1.25 units on one side, then on the other, for ever.
    pickable.Pick();
    const glm::vec3 origin(3.0f, 4.0f, 2.0f);
    // (0.6, 0.8) has length 1, so the toy starts exactly 11.25 units from its origin.
    const glm::vec3 away = origin + glm::vec3(0.6f, 0.8f, 0.0f) * 11.25f;
    pickable.Drag(away);
    engine().Step(0.1f);  // the routine's first step runs at once, with the last frame's time
    routine = pickable.StartCoroutine(pickable.MoveToOrigin());

    std::vector<float> distances;
    for (int frame = 0; Running() && frame < 20; ++frame) {
        EXPECT_FALSE(pickable.Interactable()) << "frame " << frame;
        // Read before the frame is stepped, so the first entry already includes the step taken
        // when the routine started: 11.25 - 2.5 = 8.75.
        distances.push_back(glm::length(pickable.GetTransform().Position() - origin));
        engine().Step(0.1f);
    }
    ASSERT_FALSE(Running());
    // Must stop the test on a mismatch, since the loop below indexes five expected values by the
    // number recorded.
    ASSERT_EQ(distances.size(), 5u);
    // The last step is cut from 2.5 to the 1.25 units left. The routine is still running at
    // distance 0 and ends in the following frame, which is why 0 is recorded.
    const float expected[] = {8.75f, 6.25f, 3.75f, 1.25f, 0.0f};
    for (size_t i = 0; i < distances.size(); ++i) EXPECT_NEAR(distances[i], expected[i], 1e-4f) << "frame " << i;
    EXPECT_EQ(pickable.GetTransform().Position(), origin);
    EXPECT_TRUE(pickable.Interactable());
    EXPECT_EQ(pickable.GetTransform().Parent(), &hand.GetTransform()) << "the old parent is not restored";
}

TEST_F(PickableObjectTest, MoveToOriginInsideTheStopRadiusLandsAtOnceAndWithoutAPickStaysPut) {
    pickable.Pick();
    // About 0.22 units from the origin in x and y, inside the stop radius of about 0.32, so the
    // journey ends without waiting for a frame.
    pickable.Drag({3.2f, 4.1f, 0.0f});
    routine = pickable.StartCoroutine(pickable.MoveToOrigin());
    EXPECT_FALSE(Running());
    EXPECT_EQ(pickable.GetTransform().Position(), glm::vec3(3.0f, 4.0f, 2.0f));

    PickableObject& fresh = MakePickable("Fresh", {7.0f, 7.0f, 0.0f});
    routine = fresh.StartCoroutine(fresh.MoveToOrigin());
    EXPECT_FALSE(Running());
    EXPECT_TRUE(fresh.Interactable());
    EXPECT_EQ(fresh.GetTransform().Position(), glm::vec3(7.0f, 7.0f, 0.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PickableObject.MoveToOrigin on 'Fresh': it was never picked"));
}

TEST_F(PickableObjectTest, AJourneyRunByAnotherComponentEndsWhenTheObjectIsDestroyed) {
    auto& runner = platform::GameObject::Create("Runner").AddComponent<platform::Component>();
    pickable.Pick();
    pickable.Drag({50.0f, 4.0f, 0.0f});
    // Run by another object, the coroutine is not stopped by the toy's own destruction; it has to
    // notice by itself that the toy is gone.
    routine = runner.StartCoroutine(pickable.MoveToOrigin());
    platform::Object::Destroy(&pickable.GetGameObject());
    // The toy was 47 units from its origin, too far to arrive in three frames, so the end can only
    // come from the destruction.
    Step(3);
    EXPECT_FALSE(Running());
}

TEST_F(PickableObjectTest, PickabilityTurnsTheColliderOffAndOnForRays) {
    const glm::vec2 centre = Xy(pickable);
    pickable.DisablePickability();
    // A ray of zero length tests the single point, so with the collider off it finds nothing.
    EXPECT_FALSE(platform::Physics2D::Raycast(centre, glm::vec2(0.0f)));
    pickable.EnablePickability();
    EXPECT_EQ(platform::Physics2D::Raycast(centre, glm::vec2(0.0f)).collider, pickable.Collider());
}

TEST_F(PickableObjectTest, WithoutACollider) {
    auto& bare = platform::GameObject::Create("Bare").AddComponent<PickableObject>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PickableObject on 'Bare' has no 2D collider; it cannot be picked"));
    EXPECT_EQ(bare.Collider(), nullptr);
    bare.DisablePickability();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PickableObject.DisablePickability on 'Bare': it has no 2D collider"));
    // Init was never called, so this also covers picking with neither a root nor a callback.
    bare.Pick();
    bare.Drag({1.0f, 1.0f, 0.0f});
    EXPECT_EQ(Xy(bare), glm::vec2(1.0f, 1.0f)) << "still usable as an object to move";
}

}  // namespace
}  // namespace gamesframework
