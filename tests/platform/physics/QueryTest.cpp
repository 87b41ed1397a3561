/*
 * Builds small scenes of named colliders and checks what rays, casts, overlaps and bounds report
 * for them. Most checks compare the hit object's name with an expected one, a miss reading as
 * "nothing". The table-driven tests on moves and value changes run their rows in order on one
 * scene, so a row starts from what the rows above it left behind and cannot be reordered freely.
 * Those tests query right after a change, with no physics step between, so the query itself has to
 * take the change in.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WorldTest.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/RectTransform.h"

namespace platform::testing {
namespace {

using PhysicsQueryTest = WorldTest;
using Strings = std::vector<std::string>;

// A hit tests false when nothing was struck, and its collider is read only after that check. Hits
// and misses can then be compared as plain strings.
std::string NameOf(const RaycastHit& hit) { return hit ? hit.collider->GetGameObject().Name() : "nothing"; }

// `queriesHitTriggers` is the global setting and `triggers` the choice made by the single query.
// The setting decides only under `UseGlobal`; `Ignore` and `Collide` override it in either
// direction.
struct RayCase {
    const char* name;
    int layerMask;
    QueryTriggerInteraction triggers;
    bool queriesHitTriggers;
    const char* expected;
};

// The four boxes stand in a row along +x, 0.5 thick, so their near faces are at x = 0.75, 1.75,
// 3.75 and 5.75. The name a ray returns tells how many boxes its filters let it pass: with the
// default layers it skips "ignored" and stops at "zone", and without triggers it goes on to
// "wall".
TEST_F(PhysicsQueryTest, RaysFindWhatTheirLayersAndTriggerChoiceLetThem) {
    Box("ignored", {1, 0, 0}, {0.5f, 2, 2}).GetGameObject().SetLayer(LayerMask::kIgnoreRaycast);
    Box("zone", {2, 0, 0}, {0.5f, 2, 2}).SetIsTrigger(true);
    Box("wall", {4, 0, 0}, {0.5f, 2, 2}).GetGameObject().SetLayer(8);
    Box("back", {6, 0, 0}, {0.5f, 2, 2});
    using Q = QueryTriggerInteraction;
    const RayCase cases[] = {
        {"the default layers and triggers", Physics::kDefaultRaycastLayers, Q::UseGlobal, true, "zone"},
        {"triggers left out", Physics::kDefaultRaycastLayers, Q::Ignore, true, "wall"},
        {"triggers left out by the setting", Physics::kDefaultRaycastLayers, Q::UseGlobal, false, "wall"},
        {"triggers asked for against the setting", Physics::kDefaultRaycastLayers, Q::Collide, false, "zone"},
        {"the default layer only", LayerMask::GetMask({"Default"}), Q::UseGlobal, true, "zone"},
        {"layer 8 only", 1 << 8, Q::UseGlobal, true, "wall"},
        {"every layer", Physics::kAllLayers, Q::UseGlobal, true, "ignored"},
        {"no layer", 0, Q::UseGlobal, true, "nothing"},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::SetQueriesHitTriggers(c.queriesHitTriggers);
        RaycastHit hit;
        // The return value and the filled-in hit are checked apart, since a query could report a
        // miss and still leave a collider in the hit.
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, c.layerMask, c.triggers),
                  std::string(c.expected) != "nothing");
        EXPECT_EQ(NameOf(hit), c.expected);
    }
    // The setting is global and the last row need not leave it on. The queries below that pass no
    // trigger choice, such as the `RaycastAll` that expects "zone", depend on it being true.
    Physics::SetQueriesHitTriggers(true);

    RaycastHit hit;
    // The direction has length 2 on purpose. Distances are in world units along the normalised
    // direction: the wall's face at 4 - 0.25 gives 3.75, not 1.875.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {2, 0, 0}, hit, 10.0f, 1 << 8));
    EXPECT_NEAR(hit.distance, 3.75f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 3.75f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // The limit of 3.7 ends 0.05 before the wall's face at 3.75.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 3.7f, 1 << 8)) << "short of the wall";

    Strings all;
    // The hits are expected nearest first. "ignored" is absent because the default layers leave it
    // out, while the trigger "zone" counts like a solid box.
    for (const RaycastHit& each : Physics::RaycastAll({0, 0, 0}, {1, 0, 0})) all.push_back(NameOf(each));
    EXPECT_EQ(all, (Strings{"zone", "wall", "back"}));

    // The origin is the centre of "back", the last box in the row, so going on along +x leaves
    // nothing to hit. Turned round, the ray leaves "back" unseen again and meets "wall".
    EXPECT_FALSE(Physics::Raycast({6, 0, 0}, {1, 0, 0}, hit)) << "a ray does not see the box it starts in";
    ASSERT_TRUE(Physics::Raycast({6, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(NameOf(hit), "wall");

    // A direction that is not a number makes the query return false and log an error instead of
    // reaching the simulation.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {std::nanf(""), 0, 0}, hit));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics.Raycast: the cast needs a finite origin and direction and a distance"));
}

// Here `Square(4, 0)` covers x and z from 0 to 4 at height 0, facing up. The test swaps the mesh
// twice on one live collider, first for a smaller and higher one, then for an empty one, and
// expects hits, bounds and contacts to go with the current mesh.
TEST_F(PhysicsQueryTest, AMeshColliderReplacedAtRunTimeIsHitWhereItsNewMeshIs) {
    GameObject& object = GameObject::Create("ground");
    MeshCollider& ground = object.AddComponent<MeshCollider>();
    ground.SetSharedMesh(Square(4, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit.triangleIndex, 0);
    // This point lies on the other triangle of the square, so the index must tell the two apart.
    EXPECT_TRUE(Physics::Raycast({3, 5, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_FALSE(Physics::Raycast({1, -5, 1}, {0, 1, 0}, hit)) << "the back of a mesh is not hit";

    // The new square ends at x = z = 2 and lies at height 2. The ray at (1, 1) must now stop
    // higher, and the one at (3, 3), which was above the old square, must find nothing.
    ground.SetSharedMesh(Square(2, 2));
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({3, 5, 3}, {0, -1, 0}, hit)) << "the old mesh is gone";
    EXPECT_NEAR(ground.GetBounds().Max().x, 2.0f, 1e-5f);

    // A body dropped onto it rests on the new surface.
    SphereCollider& ball = Ball("ball", {1, 4, 1});
    // The ball falls 1.5 units in about 0.55 s, so 90 steps of 1/60 s leave time to settle. Its
    // centre rests one radius above the surface: 2 + 0.5 = 2.5.
    Step(90);
    EXPECT_NEAR(PositionOf(ball).y, 2.5f, 0.03f);

    ground.SetSharedMesh(std::make_shared<Mesh>());
    // The ball still rests around (1, 1), so the ray goes down at (1.8, 1.8), over the old square
    // but about 1.1 from the ball's centre. At (1, 1) it would hit the ball and prove nothing
    // about the mesh.
    EXPECT_FALSE(Physics::Raycast({1.8f, 5, 1.8f}, {0, -1, 0}, hit));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "MeshCollider on 'ground': the mesh has no triangles; the collider takes no part in physics"));
}

// The scale and the turn are set on the parent while the collider sits on the child, so its shape
// must come from the world transform and not from the child's own values.
TEST_F(PhysicsQueryTest, AMeshColliderFollowsAScaledParentThatKeepsTurning) {
    GameObject& model = GameObject::Create("model");
    model.GetTransform().SetLocalScale(glm::vec3(2.0f));
    GameObject& chunk = model.AddChild("chunk");
    chunk.AddComponent<MeshCollider>().SetSharedMesh(Square(1, 0));
    RaycastHit hit;
    // The unscaled square ends at 1, so a hit at (1.5, 1.5) is possible only with the parent's
    // scale applied.
    EXPECT_TRUE(Physics::Raycast({1.5f, 5, 1.5f}, {0, -1, 0}, hit)) << "scaled to 2 x 2";
    for (int quarter = 1; quarter <= 4; ++quarter) {
        SCOPED_TRACE(quarter);
        model.GetTransform().SetEulerAngles({0, 90.0f * static_cast<float>(quarter), 0});
        Step();
        // Turning by y carries +x to -z: the square covers a quarter of the plane after each turn.
        const glm::vec3 inside = model.GetTransform().TransformPoint({0.5f, 0, 0.5f});
        EXPECT_TRUE(Physics::Raycast(inside + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        // `inside` is the middle of the turned square and `-inside` the same point in the opposite
        // quarter. After the first turn these are (1, 0, -1) and (-1, 0, 1). A collider left at an
        // earlier angle fails one of the two checks by the second turn.
        EXPECT_FALSE(Physics::Raycast(-inside + glm::vec3(0, 5, 0), {0, -1, 0}, hit));
    }

    // Mirrored across x, the square keeps its front up, as it is drawn.
    model.GetTransform().SetEulerAngles({0, 0, 0});
    // A negative scale on one axis reverses the winding of the triangles. Without making up for
    // that, the surface would face down: the ray from above would pass through and the one from
    // below would hit. The square now covers x from -2 to 0, so its former side is empty.
    model.GetTransform().SetLocalScale({-2, 2, 2});
    ASSERT_TRUE(Physics::Raycast({-1.5f, 5, 1.5f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({-1.5f, -5, 1.5f}, {0, 1, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({1.5f, 5, 1.5f}, {0, -1, 0}, hit));
}

// What a ray straight down onto `point` hits first.
std::string HitBelow(glm::vec3 point) {
    // The hit starts out empty, so the ignored return value loses nothing: a miss still reads as
    // "nothing". The ray starts 10 above the point and uses the default layers and triggers.
    RaycastHit hit;
    Physics::Raycast(point + glm::vec3(0, 10, 0), {0, -1, 0}, hit);
    return NameOf(hit);
}

// One change to the hierarchy above the collider. The changes add up from case to case.
struct MoveCase {
    const char* name;
    std::function<void(Transform& top, Transform& middle, Transform& elsewhere)> move;
};

// The collider sits on "block", two levels below "top", and no case touches "block" itself. Its
// world position goes from (2, 0, 0) to (2, 0, 5), (0, 0, 3), (0, 0, -1), (-6, 0, 1) and (-6, 0,
// 5), far enough each time for the old spot to be clear of the new shape.
TEST_F(PhysicsQueryTest, ACollidersBelowAMovedObjectAreHitWhereTheyNowAre) {
    GameObject& top = GameObject::Create("top");
    GameObject& middle = top.AddChild("middle");
    GameObject& block = middle.AddChild("block");
    block.GetTransform().SetLocalPosition({2, 0, 0});
    block.AddComponent<BoxCollider>();
    GameObject& elsewhere = GameObject::Create("elsewhere");
    elsewhere.GetTransform().SetPosition({-6, 0, 3});
    const MoveCase cases[] = {
        {"the top moved",
         [](Transform& t, Transform&, Transform&) {
             t.SetPosition({0, 0, 5});
         }},
        {"the middle turned",
         [](Transform&, Transform& m, Transform&) {
             m.SetEulerAngles({0, 90, 0});
         }},
        {"the top scaled", [](Transform& t, Transform&, Transform&) { t.SetLocalScale(glm::vec3(3.0f)); }},
        {"the middle moved under another parent", [](Transform&, Transform& m, Transform& e) { m.SetParent(&e, false); }},
        {"the other parent turned",
         [](Transform&, Transform&, Transform& e) {
             e.SetEulerAngles({0, 180, 0});
         }},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 before = block.GetTransform().Position();
        // Querying before the change makes sure the collider has been seen at its old place, so
        // the next query cannot pass merely by being the first to place it.
        ASSERT_EQ(HitBelow(before), "block");
        c.move(top.GetTransform(), middle.GetTransform(), elsewhere.GetTransform());
        const glm::vec3 now = block.GetTransform().Position();
        EXPECT_EQ(HitBelow(now), "block");
        // An empty old spot shows that the shape was moved and not added a second time.
        EXPECT_EQ(HitBelow(before), "nothing");
        // The shape is as wide as the object's world scale.
        const float halfWidth = 0.5f * block.GetTransform().LossyScale().x;
        // The probes lie 0.1 inside and 0.1 outside the edge. With the top scaled to 3 the half
        // width is 1.5, so they are 1.4 and 1.6 from the centre, along the block's own right axis
        // because it may be turned.
        EXPECT_EQ(HitBelow(now + block.GetTransform().Right() * (halfWidth - 0.1f)), "block");
        EXPECT_EQ(HitBelow(now + block.GetTransform().Right() * (halfWidth + 0.1f)), "nothing");
    }
}

// `probe` is the point a ray is sent down onto after `change` has run. An empty change probes the
// state left by the row above at a second point.
struct ValueCase {
    const char* name;
    std::function<void(BoxCollider& box)> change;
    glm::vec3 probe;
    const char* expected;
};

// `size` and `center` are assigned directly, with no setter call to announce them, and the next
// query must still use the new values. With size 4 the box reaches x = 2, so 1.8 hits. With its
// centre at 5 it covers 3 to 7, so 0 misses and 6.8 hits. Shrunk to 1 it ends at 5.5, so 6 misses.
TEST_F(PhysicsQueryTest, ACollidersNewValuesAreSeenByTheNextQueryWithoutAMove) {
    BoxCollider& box = Box("box", {0, 0, 0});
    const ValueCase cases[] = {
        {"as made", [](BoxCollider&) {}, {0.6f, 0, 0}, "nothing"},
        {"grown",
         [](BoxCollider& b) {
             b.size = {4, 1, 1};
         },
         {1.8f, 0, 0},
         "box"},
        {"moved off its centre",
         [](BoxCollider& b) {
             b.center = {5, 0, 0};
         },
         {0, 0, 0},
         "nothing"},
        {"seen at its new centre", [](BoxCollider&) {}, {6.8f, 0, 0}, "box"},
        {"left out of raycasts by its layer",
         [](BoxCollider& b) { b.GetGameObject().SetLayer(LayerMask::kIgnoreRaycast); },
         {5, 0, 0},
         "nothing"},
        {"back on the default layer", [](BoxCollider& b) { b.GetGameObject().SetLayer(0); }, {5, 0, 0}, "box"},
        {"disabled", [](BoxCollider& b) { b.SetEnabled(false); }, {5, 0, 0}, "nothing"},
        {"enabled again", [](BoxCollider& b) { b.SetEnabled(true); }, {5, 0, 0}, "box"},
        {"shrunk", [](BoxCollider& b) { b.size = glm::vec3(1.0f); }, {6.0f, 0, 0}, "nothing"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(box);
        EXPECT_EQ(HitBelow(c.probe), c.expected);
    }

    // A trigger is left out of the queries that ignore triggers.
    box.SetIsTrigger(true);
    RaycastHit hit;
    // Both rays are identical and aim at the box's present centre, so only the trigger flag can
    // account for the different results.
    EXPECT_FALSE(
        Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    box.SetIsTrigger(false);
    EXPECT_TRUE(
        Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
}

// Like `ValueCase`, with the parent's transform passed too, since a mesh collider must also follow
// changes made above it.
struct MeshChange {
    const char* name;
    std::function<void(MeshCollider& ground, Transform& parent)> change;
    glm::vec3 probe;
    const char* expected;
};

// A mesh collider hears of its changes rather than being compared at every query.
TEST_F(PhysicsQueryTest, AMeshCollidersChangesAreSeenByTheNextQueryWithoutAStep) {
    GameObject& parent = GameObject::Create("parent");
    MeshCollider& ground = parent.AddChild("ground").AddComponent<MeshCollider>();
    ground.SetSharedMesh(Square(2, 0));
    // Differs from `HitBelow` only in ignoring triggers. That lets the "a trigger" row expect
    // "nothing" while the collider stays where it is.
    const auto solidBelow = [](glm::vec3 point) {
        RaycastHit hit;
        Physics::Raycast(point + glm::vec3(0, 10, 0), {0, -1, 0}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                         QueryTriggerInteraction::Ignore);
        return NameOf(hit);
    };
    // Scaling the turned parent by 2 stretches the square to x 6..10, z -4..0, which takes in (7,
    // -3). The later 1 x 1 mesh under the same parent covers only x 8..10, z -2..0, so (7, -3)
    // becomes empty and (9, -1) is still hit.
    const MeshChange cases[] = {
        {"as made", [](MeshCollider&, Transform&) {}, {1, 0, 1}, "ground"},
        {"its parent moved",
         [](MeshCollider&, Transform& p) {
             p.SetPosition({10, 0, 0});
         },
         {11, 0, 1},
         "ground"},
        {"gone from where it was", [](MeshCollider&, Transform&) {}, {1, 0, 1}, "nothing"},
        // Half a turn about y carries the square to x 8..10, z -2..0.
        {"its parent turned",
         [](MeshCollider&, Transform& p) {
             p.SetEulerAngles({0, 180, 0});
         },
         {9, 0, -1},
         "ground"},
        {"its parent scaled", [](MeshCollider&, Transform& p) { p.SetLocalScale(glm::vec3(2.0f)); }, {7, 0, -3}, "ground"},
        {"a trigger", [](MeshCollider& g, Transform&) { g.SetIsTrigger(true); }, {7, 0, -3}, "nothing"},
        {"solid again", [](MeshCollider& g, Transform&) { g.SetIsTrigger(false); }, {7, 0, -3}, "ground"},
        {"on a layer rays ignore",
         [](MeshCollider& g, Transform&) { g.GetGameObject().SetLayer(LayerMask::kIgnoreRaycast); },
         {7, 0, -3},
         "nothing"},
        {"back on the default layer", [](MeshCollider& g, Transform&) { g.GetGameObject().SetLayer(0); }, {7, 0, -3}, "ground"},
        {"a smaller mesh", [](MeshCollider& g, Transform&) { g.SetSharedMesh(Square(1, 0)); }, {7, 0, -3}, "nothing"},
        {"the smaller mesh is there", [](MeshCollider&, Transform&) {}, {9, 0, -1}, "ground"},
    };
    for (const MeshChange& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(ground, parent.GetTransform());
        EXPECT_EQ(solidBelow(c.probe), c.expected);
    }
}

// One way for a collider to leave physics: by being destroyed itself or with an object above it,
// or by being switched off while it still exists.
struct Removal {
    const char* name;
    std::function<void(BoxCollider& box)> remove;
};

TEST_F(PhysicsQueryTest, AColliderRemovedAfterAMoveIsFoundNoMoreAndTheOthersStillFollow) {
    const Removal removals[] = {
        {"the collider destroyed", [](BoxCollider& b) { Object::DestroyImmediate(&b); }},
        {"its object destroyed", [](BoxCollider& b) { Object::DestroyImmediate(&b.GetGameObject()); }},
        {"its parent destroyed", [](BoxCollider& b) { Object::DestroyImmediate(&b.GetTransform().Parent()->GetGameObject()); }},
        {"the collider disabled", [](BoxCollider& b) { b.SetEnabled(false); }},
        {"its object switched off", [](BoxCollider& b) { b.GetGameObject().SetActive(false); }},
    };
    for (const Removal& r : removals) {
        SCOPED_TRACE(r.name);
        // The holder is kept in a `Ref` because one removal destroys it. The reference then tests
        // false, and the clean-up at the end of the round skips it instead of destroying it twice.
        const Ref<GameObject> holder = &GameObject::Create("holder");
        BoxCollider& box = holder->AddChild("box").AddComponent<BoxCollider>();
        BoxCollider& other = Box("other", {0, 0, 4});
        ASSERT_EQ(HitBelow({0, 0, 0}), "box");
        // Both objects move and no query runs before the removal, so the removal meets a move that
        // queries have not seen yet. The removed box must show up neither at its old nor at its
        // new place, and the move of "other" must not get lost with it.
        holder->GetTransform().SetPosition({3, 0, 0});
        other.GetTransform().SetPosition({3, 0, 4});
        r.remove(box);
        EXPECT_EQ(HitBelow({3, 0, 0}), "nothing");
        EXPECT_EQ(HitBelow({0, 0, 0}), "nothing");
        EXPECT_EQ(HitBelow({3, 0, 4}), "other");
        // Whatever is left goes away before the next round, which builds its own boxes at the same
        // places and expects emptiness there.
        Object::DestroyImmediate(&other.GetGameObject());
        if (holder) Object::DestroyImmediate(holder.Get());
    }
}

// Adding a `RectTransform` gives an existing object another transform. The collider was made and
// queried under the first one, so it must take its position from the new one afterwards.
TEST_F(PhysicsQueryTest, AColliderWhoseObjectBecomesAUIObjectFollowsItsNewTransform) {
    BoxCollider& box = Box("box", {0, 0, 0});
    ASSERT_EQ(HitBelow({0, 0, 0}), "box");
    RectTransform& rect = box.GetGameObject().AddRectTransform();
    rect.SetPosition({4, 0, 0});
    EXPECT_EQ(HitBelow({4, 0, 0}), "box");
    EXPECT_EQ(HitBelow({0, 0, 0}), "nothing");
}

TEST_F(PhysicsQueryTest, CastsAndOverlapsMeetShapesAsTheyStand) {
    Floor();
    Box("zone", {5, 1, 0}, glm::vec3(2.0f)).SetIsTrigger(true);
    RaycastHit hit;
    // The distance is how far the sphere's centre travels: from y = 5 down to 0.5, where the
    // sphere touches the floor's top at 0. The hit point is the contact on the floor, not the
    // centre.
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, {0, -1, 0}, hit));
    EXPECT_EQ(NameOf(hit), "floor");
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // The capsule's front starts at -3 + 0.5 = -2.5 and the zone's face is at 5 - 1 = 4, hence
    // 6.5. Its lowest point is at 0.5, so it passes over the floor without touching it.
    ASSERT_TRUE(Physics::CapsuleCast({-3, 1, 0}, {-3, 2, 0}, 0.5f, {1, 0, 0}, hit, 20.0f, Physics::kDefaultRaycastLayers,
                                     QueryTriggerInteraction::Collide));
    EXPECT_EQ(NameOf(hit), "zone");
    EXPECT_NEAR(hit.distance, 6.5f, 0.01f);

    // The sphere reaches down to y = 0.5, clear of the floor, so the zone is the only overlap and
    // leaving out triggers empties the result.
    EXPECT_EQ(Physics::OverlapSphere({5, 1, 0}, 0.5f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({5, 1, 0}, 0.5f, Physics::kAllLayers, QueryTriggerInteraction::Ignore).empty());
    EXPECT_EQ(Physics::OverlapBox({0, 0.2f, 0}, {0.5f, 0.5f, 0.5f}).size(), 1u);
    EXPECT_TRUE(Physics::OverlapBox({0, 0.6f, 0}, {0.5f, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0)).empty());

    // A capsule sunk 0.2 into the floor is pushed up by 0.2; the trigger it also overlaps does not push.
    std::vector<Penetration> penetrations;
    ASSERT_EQ(Physics::ComputeCapsulePenetrations({5, 0.3f, 0}, {5, 1.5f, 0}, 0.5f, penetrations), 1);
    EXPECT_EQ(penetrations[0].collider->GetGameObject().Name(), "floor");
    EXPECT_NEAR(penetrations[0].distance, 0.2f, 0.01f);
    EXPECT_NEAR(penetrations[0].direction.y, 1.0f, 1e-3f);
    // The last argument names a collider to leave out. With the floor left out only the trigger
    // remains, and that never counts as a penetration.
    EXPECT_EQ(
        Physics::ComputeCapsulePenetrations({5, 0.3f, 0}, {5, 1.5f, 0}, 0.5f, penetrations, Physics::kAllLayers, penetrations[0].collider),
        0);
    // A plain overlap counts the trigger as well as the floor, unlike the penetration query for
    // the same capsule.
    EXPECT_EQ(Physics::OverlapCapsule({5, 0.3f, 0}, {5, 1.5f, 0}, 0.5f).size(), 2u);
}

// The scale of 2 acts on the collider's centre as well as its size: the centre is (5, 0, 0) + 2 *
// (0, 1, 0) = (5, 2, 0) and the half size 2 * (1, 1, 0) = (2, 2, 0). A depth of 0 is reported as
// 0, not padded.
TEST_F(PhysicsQueryTest, CollidersReportTheirBoundsInTheWorld) {
    GameObject& object = GameObject::Create("object");
    object.GetTransform().SetPosition({5, 0, 0});
    object.GetTransform().SetLocalScale({2, 2, 2});
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.center = {0, 1, 0};
    box.size = {2, 2, 0};
    EXPECT_EQ(box.GetBounds().center, glm::vec3(5, 2, 0));
    EXPECT_EQ(box.GetBounds().extents, glm::vec3(2, 2, 0));
    CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
    // Direction 0 lays the capsule along x, which makes x its long extent.
    capsule.direction = 0;
    EXPECT_EQ(capsule.GetBounds().extents, glm::vec3(2, 1, 1));

    RaycastHit hit;
    // At y = 2 the ray passes above the capsule on the same object, which ends at y = 1, so it can
    // only meet the flat box at z = 0, 5 units from its start.
    ASSERT_TRUE(Physics::Raycast({4, 2, -5}, {0, 0, 1}, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers)) << "a box of no depth";
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace platform::testing
