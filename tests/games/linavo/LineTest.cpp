/*
 * Draws strokes through Line and checks which pointer positions become points, when a stroke is
 * discarded, and what collision geometry it leaves in Box2D. MakeLine wires a line by hand, the
 * tests feed it through UpdateLine or SetPoint, and Step lets the engine carry out collider
 * rebuilds and pending destruction. The geometry is read back from the Box2D world as a whole, so
 * a test that compares two shapes has to destroy the first before it reads the second.
 */
#include <gtest/gtest.h>

#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "games/linavo/Line.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "support/EngineTest.h"

namespace games::linavo::testing {
namespace {

class LineTest : public platform::testing::EngineTest {
protected:
    // A line as the template makes it: a renderer and a switched-off collider.
    static Line& MakeLine(const char* name = "Line") {
        platform::GameObject& object = platform::GameObject::Create(name);
        auto& line = object.AddComponent<Line>();
        line.lineToRender = &object.AddComponent<platform::LineRenderer>();
        auto& collider = object.AddComponent<platform::EdgeCollider2D>();
        collider.SetEnabled(false);
        line.collider = &collider;
        return line;
    }

    // Every one-sided edge the world's chains are made of, with its ghost vertices, in metres.
    static std::vector<std::vector<float>> ChainEdges() {
        std::vector<std::vector<float>> edges;
        for (b2Body* body = platform::PhysicsWorld2D::Current().World().GetBodyList(); body; body = body->GetNext()) {
            for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
                const auto* chain = dynamic_cast<const b2ChainShape*>(fixture->GetShape());
                if (!chain) continue;
                for (int32 child = 0; child < chain->GetChildCount(); ++child) {
                    b2EdgeShape edge;
                    chain->GetChildEdge(&edge, child);
                    // Chain vertices are local to their body, so its position is added to bring
                    // edges of different objects into one frame. Rotation is not applied, so the
                    // bodies have to be unrotated.
                    const b2Vec2 p = body->GetPosition();
                    edges.push_back({edge.m_vertex0.x + p.x, edge.m_vertex0.y + p.y, edge.m_vertex1.x + p.x, edge.m_vertex1.y + p.y,
                                     edge.m_vertex2.x + p.x, edge.m_vertex2.y + p.y, edge.m_vertex3.x + p.x, edge.m_vertex3.y + p.y});
                }
            }
        }
        // Bodies and fixtures come in Box2D's list order, which depends on how the chains were
        // built. Sorting makes two results comparable by content, and a doubled edge still shows.
        std::sort(edges.begin(), edges.end());
        return edges;
    }
};

TEST_F(LineTest, PointsFurtherThanTheSpacingAreKept) {
    struct Case {
        const char* what;
        std::vector<glm::vec2> pointer;
        size_t kept;
    };
    // A point 0.1 away is dropped and one 0.11 away is kept. In the fourth case 0.06 is dropped,
    // 0.12 is kept because it is measured from 0, and 0.18 is dropped because it lies 0.06 from
    // 0.12, which leaves two.
    const Case cases[] = {
        {"the first point always", {{3.0f, 4.0f}}, 1},
        {"a finger held still", {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.05f, 0.0f}, {0.1f, 0.0f}}, 1},
        {"just beyond the spacing", {{0.0f, 0.0f}, {0.11f, 0.0f}, {0.22f, 0.0f}}, 3},
        {"measured from the last kept point", {{0.0f, 0.0f}, {0.06f, 0.0f}, {0.12f, 0.0f}, {0.18f, 0.0f}}, 2},
        {"in any direction", {{0.0f, 0.0f}, {0.0f, -0.2f}, {-0.2f, -0.2f}}, 3},
    };
    for (const Case& c : cases) {
        Line& line = MakeLine();
        for (glm::vec2 point : c.pointer) line.UpdateLine(point);
        EXPECT_EQ(line.points.size(), c.kept) << c.what;
        EXPECT_EQ(line.lineToRender.Get()->PositionCount(), static_cast<int>(c.kept)) << c.what;
        platform::Object::Destroy(&line.GetGameObject());
        Step();
    }
}

TEST_F(LineTest, ALineOfFewerThanThreePointsIsDroppedAtRelease) {
    for (size_t count : {1u, 2u, 3u, 40u}) {
        Line& line = MakeLine();
        for (size_t i = 0; i < count; ++i) line.SetPoint({0.5f * static_cast<float>(i), 0.0f});
        // Taken before the release, because line may refer to a destroyed component afterwards.
        // The reference reads null once the object is gone.
        const platform::Ref<platform::GameObject> object(&line.GetGameObject());
        EXPECT_EQ(line.DestroyLineIfInvalid(), count < 3) << count << " points";
        Step();
        EXPECT_EQ(object.Get() == nullptr, count < 3) << count << " points";
    }
}

TEST_F(LineTest, TheColliderIsTheOneChainThroughEveryPoint) {
    // Drawn point by point, the pieces must make the very edges one collider of all points makes.
    std::vector<glm::vec2> stroke;
    for (int i = 0; i < 150; ++i) stroke.push_back({-7.0f + 0.1f * i, std::sin(0.05f * i)});
    Line& drawn = MakeLine();
    for (glm::vec2 point : stroke) {
        drawn.SetPoint(point);
        // Steps after points 7, 14 and so on up to 147, so pieces are rebuilt while the stroke is
        // still growing.
        if (drawn.points.size() % 7 == 0) Step();  // the world rebuilds pieces between points too
    }
    Step();
    const std::vector<std::vector<float>> pieces = ChainEdges();
    EXPECT_GT(drawn.Pieces().size(), 1u);
    platform::Object::Destroy(&drawn.GetGameObject());
    Step();

    platform::GameObject& whole = platform::GameObject::Create("Whole");
    whole.AddComponent<platform::EdgeCollider2D>().SetPoints(stroke);
    Step();
    const std::vector<std::vector<float>> one = ChainEdges();
    // 150 points give 149 segments, and one chain in each direction makes 298 one-sided edges.
    ASSERT_EQ(one.size(), 2 * (stroke.size() - 1)) << "a chain each way";
    // The floats are compared exactly, ghost vertices included, so a piece that ends without its
    // neighbour's next point, or repeats a segment at a joint, fails here.
    EXPECT_EQ(pieces, one);
}

TEST_F(LineTest, ABallRollsSmoothlyAlongAFineStroke) {
    // A gentle slope of short segments: a chain lets the ball roll on without catching at a joint.
    Line& line = MakeLine();
    for (int i = 0; i <= 120; ++i) line.SetPoint({-6.0f + 0.1f * i, 2.0f - 0.035f * i});
    platform::GameObject& ball = platform::GameObject::Create("Ball");
    // At x -5.8 the line lies at y 1.93 and the ball's lowest point at 2.1, so the ball starts
    // with a short drop.
    ball.GetTransform().SetPosition({-5.8f, 2.5f, 0.0f});
    ball.AddComponent<platform::Rigidbody2D>();
    ball.AddComponent<platform::CircleCollider2D>().radius = 0.4f;
    float fastest = 0.0f;
    bool slowed = false;
    for (int frame = 0; frame < 400 && ball.GetTransform().Position().x < 5.5f; ++frame) {
        Step();
        const float speed = glm::length(ball.GetComponent<platform::Rigidbody2D>()->Velocity());
        // The first frames are left out because landing can change the speed. After them, a fall
        // of more than 0.05 below the fastest speed so far counts as catching at a joint.
        if (frame > 60 && speed < fastest - 0.05f) slowed = true;
        fastest = std::max(fastest, speed);
    }
    EXPECT_GT(ball.GetTransform().Position().x, 5.5f) << "it rolls down the whole slope";
    EXPECT_FALSE(slowed) << "it never slows down on the way";
}

}  // namespace
}  // namespace games::linavo::testing
