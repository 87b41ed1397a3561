/*
 * Checks rays and overlap queries against a fixed row of colliders on the x axis. The fixture's
 * constructor lays the row out, and the tests ask for single hits, for all hits and for overlaps,
 * with and without a layer mask. No test steps the simulation, so the queries have to see
 * colliders and moves straight from the scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTest.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace platform::testing {
namespace {

// Along the x axis: a box at 2 (layer 0), a box at 4 (layer 3), a trigger at 6 and an upright line
// at 8 made of two segments that meet on the axis.
class Physics2DCastTest : public PhysicsTest {
protected:
    Physics2DCastTest() : near_(Box("near", {2, 0}, {1, 1})), far_(Box("far", {4, 0}, {1, 1})), zone_(Box("zone", {6, 0}, {1, 1})) {
        far_.GetGameObject().SetLayer(3);
        zone_.isTrigger = true;
        GameObject& line = GameObject::Create("line");
        // The shared point at (8, 0) lies on the axis, so a ray along it meets both segments and
        // would show a collider that is listed twice.
        line.AddComponent<EdgeCollider2D>().SetPoints({{8, -1}, {8, 0}, {8, 1}});
        line_ = line.GetComponent<EdgeCollider2D>();
    }

    static std::vector<Collider2D*> CollidersOf(const std::vector<RaycastHit2D>& hits) {
        std::vector<Collider2D*> colliders;
        for (const RaycastHit2D& hit : hits) colliders.push_back(hit.collider);
        return colliders;
    }

    BoxCollider2D& near_;
    BoxCollider2D& far_;
    BoxCollider2D& zone_;
    EdgeCollider2D* line_ = nullptr;
};

// Bit n of a mask stands for layer n, so ~kLayer3 means every layer but 3.
constexpr int kLayer3 = 1 << 3;

TEST_F(Physics2DCastTest, ARayFindsTheFirstColliderOfItsMask) {
    // The direction has length 2, yet the distance comes out as 1.5: it is measured in scene
    // units, not in multiples of the direction.
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &near_);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-5f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);

    const RaycastHit2D masked = Physics2D::Raycast({0, 0}, {1, 0}, 100, kLayer3);
    EXPECT_EQ(masked.collider, &far_);
    // The box at 4 is 1 wide, so its near face is at 3.5.
    EXPECT_NEAR(masked.distance, 3.5f, 1e-5f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.0f)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0, 3}, {1, 0})) << "above everything";
    EXPECT_EQ(Physics2D::Raycast({9, 0}, {-1, 0}).collider, line_) << "a line is solid from both sides";

    far_.GetTransform().SetPosition({10, 0, 0});  // no step in between
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}, 100, kLayer3).distance, 9.5f, 1e-5f);
}

TEST_F(Physics2DCastTest, EveryHitOfARayComesNearestFirstAndOnce) {
    const std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {1, 0});
    EXPECT_EQ(CollidersOf(hits), (std::vector<Collider2D*>{&near_, &far_, &zone_, line_}));
    // The mask drops the box at 4, and the length of 5 ends before the trigger's face at 5.5.
    EXPECT_EQ(CollidersOf(Physics2D::RaycastAll({0, 0}, {1, 0}, 5.0f, ~kLayer3)), (std::vector<Collider2D*>{&near_}));
}

TEST_F(Physics2DCastTest, OverlapsFindTheShapesTheyTouchInTheirMask) {
    EXPECT_EQ(Physics2D::OverlapCircle({4, 0.9f}, 0.5f), &far_);
    // The circle spans x from 1.4 to 4.6 and so reaches both boxes.
    EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 1.6f), (std::vector<Collider2D*>{&near_, &far_}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 1.6f, ~kLayer3), (std::vector<Collider2D*>{&near_}));
    EXPECT_EQ(Physics2D::OverlapCircle({3, 3}, 1.0f), nullptr);

    // This box spans x from 0.9 to 8.1, just far enough to touch the line.
    EXPECT_EQ(Physics2D::OverlapBoxAll({4.5f, 0}, {7.2f, 0.2f}, 0), (std::vector<Collider2D*>{&near_, &far_, &zone_, line_}));
    // Unturned it would span x from 1 to 7 and find three colliders; at 90 degrees it covers only
    // 3.9 to 4.1.
    EXPECT_EQ(Physics2D::OverlapBoxAll({4, 0}, {6, 0.2f}, 90), (std::vector<Collider2D*>{&far_})) << "turned upright";
    EXPECT_EQ(Physics2D::OverlapBox({4, 0}, {6, 0.2f}, 0, kLayer3), &far_);

    EXPECT_EQ(Physics2D::OverlapPoint({6, 0}), &zone_) << "triggers are found";
    EXPECT_EQ(Physics2D::OverlapPoint({8, 0.5f}), nullptr) << "a line holds no point";

    // A size of zero or less finds nothing and logs an error, rather than being treated as a
    // point.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0), nullptr);
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {1, -1}, 0).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics2D.OverlapCircle: the circle needs a finite centre and a radius above zero"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Physics2D.OverlapBoxAll: the box needs a finite centre and angle and a size above zero"));
}

}  // namespace
}  // namespace platform::testing
