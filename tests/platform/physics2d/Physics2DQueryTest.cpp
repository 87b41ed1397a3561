/*
 * Checks how 2D colliders follow the transform of their object, and which colliders a query
 * returns in which order. Shapes are compared both through the collider itself and through the
 * world's queries. Nothing is stepped, so changes to transforms, sizes and enabled states have to
 * count at once.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

using Physics2DQueryTest = EngineTest;

struct PointCase {
    glm::vec2 point;
    bool inside;
};

TEST_F(Physics2DQueryTest, ABoxTurnsScalesAndShiftsWithItsObject) {
    GameObject& object = GameObject::Create("box");
    object.GetTransform().SetPosition({10, 20, 3});
    object.GetTransform().SetLocalEulerAngles({0, 0, 90});
    object.GetTransform().SetLocalScale({2, 1, 1});
    auto& box = object.AddComponent<BoxCollider2D>();
    box.size = {4, 2};
    // The offset is scaled and turned with the object: (1, 0) becomes (2, 0), then (0, 2), which
    // puts the centre at (10, 22).
    box.offset = {1, 0};
    // Local x (scaled by 2) points along world +y: the box spans world x 9..11, y 18..26.
    const PointCase cases[] = {
        {{10, 22}, true}, {{9.01f, 18.01f}, true}, {{10.99f, 25.99f}, true}, {{10, 17.9f}, false}, {{11.1f, 22}, false}, {{12, 21}, false},
    };
    for (const PointCase& c : cases) {
        EXPECT_EQ(box.OverlapPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
        // The world query must agree with the collider's own answer at each point.
        EXPECT_EQ(Physics2D::OverlapPoint(c.point) == &box, c.inside) << c.point.x << ", " << c.point.y;
    }
    const Bounds2D bounds = box.Bounds();
    EXPECT_NEAR(bounds.min.x, 9, 1e-4);
    EXPECT_NEAR(bounds.min.y, 18, 1e-4);
    EXPECT_NEAR(bounds.max.x, 11, 1e-4);
    EXPECT_NEAR(bounds.max.y, 26, 1e-4);
}

TEST_F(Physics2DQueryTest, ACircleTakesTheLargerScale) {
    GameObject& object = GameObject::Create("ball");
    object.GetTransform().SetPosition({0, 0, 0});
    object.GetTransform().SetLocalScale({1, 3, 1});
    auto& circle = object.AddComponent<CircleCollider2D>();
    circle.radius = 1;
    circle.offset = {0, 1};
    // The offset takes the scale of its own axis, here 1 * 3 upward, while the radius takes the
    // larger of the two.
    EXPECT_EQ(circle.WorldCenter(), glm::vec2(0, 3));
    EXPECT_FLOAT_EQ(circle.WorldRadius(), 3);
    EXPECT_TRUE(circle.OverlapPoint({3, 3}));
    // Each coordinate is 2.2 from the centre, a distance of about 3.11: outside the circle though
    // inside its bounds.
    EXPECT_FALSE(circle.OverlapPoint({2.2f, 5.2f}));
    EXPECT_EQ(circle.Bounds(), (Bounds2D{{-3, 0}, {3, 6}}));
    EXPECT_TRUE(circle.Bounds().Intersects(Bounds2D{{3, 6}, {4, 7}})) << "touching boxes intersect";
    EXPECT_FALSE(circle.Bounds().Intersects(Bounds2D{{3.5f, 0}, {4, 7}}));
}

TEST_F(Physics2DQueryTest, QueriesSkipWhatIsOffAndOrderWhatOverlaps) {
    // The return type is spelled out because a lambda would otherwise return a copy of the
    // collider.
    auto make = [](const char* name, float z, int layer) -> BoxCollider2D& {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition({0, 0, z});
        object.SetLayer(layer);
        auto& box = object.AddComponent<BoxCollider2D>();
        box.size = {2, 2};
        return box;
    };
    BoxCollider2D& back = make("back", 2, 0);
    BoxCollider2D& front = make("front", -1, 0);
    BoxCollider2D& sameDepth = make("same depth", 2, 0);
    BoxCollider2D& other = make("other layer", -5, 4);
    front.isTrigger = true;

    std::vector<Collider2D*> hits;
    // A smaller z is nearer. The mask leaves out layer 4, and with it the box at z = -5 that would
    // come first.
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0.5f, 0.5f}, hits, ~(1 << 4)), 3);
    EXPECT_EQ(hits, (std::vector<Collider2D*>{&front, &back, &sameDepth})) << "nearest first, then the one enabled first; triggers too";
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), &other);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}, 1 << 0), &front);

    front.SetEnabled(false);
    back.GetGameObject().SetActive(false);
    // A disabled collider and one on an inactive object both drop out, leaving one of the three on
    // layer 0.
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({0.5f, 0.5f}, hits, 1), 1);
    EXPECT_EQ(hits.front(), &sameDepth);
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({5, 5}, hits), 0);

    // A zero direction makes the ray a point test, which gives the nearest box by z and the origin
    // as the hit point.
    const RaycastHit2D hit = Physics2D::Raycast({0.5f, 0.5f}, {0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &other);
    EXPECT_EQ(hit.point, glm::vec2(0.5f, 0.5f));
    EXPECT_FALSE(Physics2D::Raycast({5, 5}, {0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 0.5f}, {1, 0})) << "a ray does not see the boxes it starts inside";
}

}  // namespace
}  // namespace platform::testing
