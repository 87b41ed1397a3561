/*
 * Sends agents across a baked navigation mesh and checks their route, speed, stopping and
 * refusals. SetDestination only accepts or refuses a goal; the path is searched in the next Step,
 * and each further Step moves the agent along it. Tests therefore step frame by frame and judge
 * arrival from the agent's own state. The shared floor and wall make the straight way impassable,
 * so reaching the far side needs a real detour.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/rendering/MeshFilter.h"
#include "support/BoxMesh.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

// A floor of 20 x 20 with its top at y = 0 and a wall across the straight way from (-4, 0, 0) to
// (4, 0, 0): 1 thick, 2 high, from z = -4 to 4.
class NavMeshAgentTest : public EngineTest {
protected:
    NavMeshAgentTest() {
        GameObject& ground = GameObject::Create("Ground");
        // The surface is added before any mesh is set, so the bake has to come later than
        // AddComponent.
        surface = &ground.AddComponent<NavMeshSurface>();
        ground.AddComponent<MeshFilter>().sharedMesh = BoxMesh({0, -0.5f, 0}, {20, 1, 20});
        GameObject& wall = GameObject::Create("Wall");
        // A surface gathers meshes from its own object downward: 'Empty' in the last test finds
        // none although this floor exists. As a child of the ground, the wall is part of the bake.
        wall.GetTransform().SetParent(&ground.GetTransform());
        wall.AddComponent<MeshFilter>().sharedMesh = BoxMesh({0, 1, 0}, {1, 2, 8});
    }

    NavMeshAgent& Agent(glm::vec3 position) {
        GameObject& object = GameObject::Create("Pet");
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }
    static glm::vec3 PositionOf(const NavMeshAgent& agent) { return agent.GetTransform().Position(); }
    // On the ground plane: the baked mesh lies up to a voxel above the floor.
    static float DistanceTo(const NavMeshAgent& agent, glm::vec3 point) {
        const glm::vec3 p = PositionOf(agent);
        return glm::distance(glm::vec2(p.x, p.z), glm::vec2(point.x, point.z));
    }
    static bool Arrived(const NavMeshAgent& agent) {
        // While a search is pending the remaining distance is infinite, and without a path it is
        // 0, so an agent that was never sent anywhere also counts as arrived. With a path, being
        // within the stopping distance is not enough: the agent may still be braking, hence the
        // check on its velocity.
        return !agent.PathPending() && agent.RemainingDistance() <= agent.StoppingDistance() &&
               (!agent.HasPath() || glm::length(agent.Velocity()) < 1e-6f);
    }
    // Steps until the agent has arrived, at most 30 s; false when it never does.
    bool WalkUntilArrived(const NavMeshAgent& agent) {
        for (int frame = 0; frame < 30 * 60; ++frame) {
            Step();
            if (Arrived(agent)) return true;
        }
        return false;
    }

    NavMeshSurface* surface = nullptr;
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsWithinTheStoppingDistance) {
    NavMeshAgent& agent = Agent({-4, 0, 0});
    agent.SetStoppingDistance(0.5f);
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    EXPECT_TRUE(agent.PathPending());
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));

    Step();
    EXPECT_FALSE(agent.PathPending());
    ASSERT_TRUE(agent.HasPath());
    // Around the wall's end (z = 4 or -4) and back: longer than the 8 straight across.
    EXPECT_GT(agent.RemainingDistance(), 12.0f);

    float widestDetour = 0.0f;
    bool enteredWall = false;
    for (int frame = 0; frame < 30 * 60 && !Arrived(agent); ++frame) {
        Step();
        const glm::vec3 p = PositionOf(agent);
        // The absolute value lets the agent pass either end of the wall. The line below tests its
        // centre against the wall's footprint, x within 0.5 and z within 4.
        widestDetour = std::max(widestDetour, std::abs(p.z));
        enteredWall = enteredWall || (std::abs(p.x) < 0.5f && std::abs(p.z) < 4.0f);
    }
    ASSERT_TRUE(Arrived(agent));
    EXPECT_FALSE(enteredWall);
    EXPECT_GT(widestDetour, 4.0f);
    const float distance = DistanceTo(agent, glm::vec3(4, 0, 0));
    EXPECT_LE(distance, 0.5f + 0.02f);
    EXPECT_GE(distance, 0.5f - 0.05f);  // it braked to rest where the stopping distance is left
    EXPECT_NEAR(PositionOf(agent).y, 0.0f, 0.1f);
    // Arriving does not drop the path, so HasPath cannot be used to tell whether the agent is
    // still walking.
    EXPECT_TRUE(agent.HasPath());

    // At rest it stays so.
    const glm::vec3 rest = PositionOf(agent);
    Step(30);
    // Compared exactly: an agent at rest may not drift even by a rounding error.
    EXPECT_EQ(PositionOf(agent), rest);
}

TEST_F(NavMeshAgentTest, KeepsSpeedAndAccelerationAndFacesWhereItWalks) {
    NavMeshAgent& agent = Agent({-8, 0, -8});
    agent.SetSpeed(2.0f);
    agent.SetAcceleration(4.0f);
    agent.SetDestination({-8, 0, 8});
    Step(2);  // search, then half a second of speeding up at most
    EXPECT_LE(glm::length(agent.Velocity()), 4.0f * 2.0f * kDt + 1e-4f);
    // At 60 steps a second this is 2 s. Full speed takes 2 / 4 = 0.5 s, and the 16 units to the
    // goal take about 8 s, so the agent is measured cruising, neither speeding up nor braking.
    Step(120);
    EXPECT_NEAR(glm::length(agent.Velocity()), 2.0f, 1e-3f);
    // A dot product above 0.99 leaves about 8 degrees between its facing and the +z it walks
    // along.
    EXPECT_GT(glm::dot(agent.GetTransform().Forward(), glm::vec3(0, 0, 1)), 0.99f);
}

TEST_F(NavMeshAgentTest, StoppedOrResetItWalksAgainOnItsNextDestination) {
    NavMeshAgent& agent = Agent({-8, 0, -8});
    agent.SetDestination({-8, 0, 8});
    Step(60);
    agent.SetIsStopped(true);
    // Unlike a pause, this forgets the destination. Velocity and remaining distance read 0 at
    // once, before another step.
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    const glm::vec3 halted = PositionOf(agent);
    Step(30);
    EXPECT_EQ(PositionOf(agent), halted);

    ASSERT_TRUE(agent.SetDestination({-2, 0, -8}));
    // Accepting a destination lifts the earlier stop without a call to SetIsStopped(false).
    EXPECT_FALSE(agent.IsStopped());
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_LT(DistanceTo(agent, glm::vec3(-2, 0, -8)), 0.05f);

    agent.SetDestination({-2, 0, 6});  // stopped on its way, then let go
    Step(10);
    agent.SetIsStopped(true);
    // Taken right after the stop and compared exactly, so a pause halts on the spot with no
    // braking distance. The path is kept: letting go is enough to reach the same goal.
    const glm::vec3 paused = PositionOf(agent);
    Step(10);
    EXPECT_EQ(PositionOf(agent), paused);
    agent.SetIsStopped(false);
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_LT(DistanceTo(agent, glm::vec3(-2, 0, 6)), 0.05f);
}

TEST_F(NavMeshAgentTest, ADestinationOffTheMeshLeadsToTheNearestReachablePoint) {
    NavMeshAgent& agent = Agent({-4, 0, 0});
    agent.SetDestination({11, 0, 0});  // beyond the floor's edge at x = 10
    ASSERT_TRUE(WalkUntilArrived(agent));
    // The goal lies 1 beyond the edge. The agent ends on the last unit of floor but short of x =
    // 10, where the mesh already ends.
    EXPECT_GT(PositionOf(agent).x, 9.0f);
    EXPECT_LT(PositionOf(agent).x, 10.0f);
}

TEST_F(NavMeshAgentTest, AnObjectMovedByCodeWalksOnFromWhereItWasPut) {
    NavMeshAgent& agent = Agent({-8, 0, -8});
    agent.SetDestination({-8, 0, 8});
    Step(30);
    // The straight line from here to the goal crosses x = 0 near z = -1.1, inside the wall, so the
    // old path is of no use. The destination survives the move, and the way is found again from
    // the new place.
    agent.GetTransform().SetPosition({6, 0, -8});  // on the wall's other side
    ASSERT_TRUE(WalkUntilArrived(agent));
    EXPECT_LT(DistanceTo(agent, glm::vec3(-8, 0, 8)), 0.05f);
}

TEST_F(NavMeshAgentTest, RefusesWhatItCannotDo) {
    NavMeshAgent& agent = Agent({-4, 0, 0});
    agent.SetSpeed(-1.0f);
    agent.SetStoppingDistance(std::nanf(""));
    // Refused values leave the settings as they were, here the defaults 3.5 and 0.
    EXPECT_EQ(agent.Speed(), 3.5f);
    EXPECT_EQ(agent.StoppingDistance(), 0.0f);
    EXPECT_FALSE(agent.SetDestination({INFINITY, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a finite point"));

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.SetDestination({4, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not active and enabled"));

    NavMeshAgent& flying = Agent({0, 30, 0});
    EXPECT_FALSE(flying.SetDestination({4, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "stands on no navigation mesh"));
    Step(10);
    // Refusal does not pull the agent to the ground: it hangs exactly where it was put.
    EXPECT_EQ(PositionOf(flying), glm::vec3(0, 30, 0));
}

// Three surfaces fail for three different reasons, and each ends with null data and its own log
// entry. The fixture's surface bakes in the same step, so one failure does not hold up the others.
TEST_F(NavMeshAgentTest, ASurfaceWithoutWalkableGroundBakesNothing) {
    GameObject& empty = GameObject::Create("Empty");
    NavMeshSurface& bare = empty.AddComponent<NavMeshSurface>();
    GameObject& steep = GameObject::Create("Steep");
    NavMeshSurface& tooSteep = steep.AddComponent<NavMeshSurface>();
    steep.AddComponent<MeshFilter>().sharedMesh = BoxMesh({50, 0, 0}, {4, 4, 4});
    // Turned by 60 degrees, the box shows upward faces tilted by 60 and 30 degrees, both steeper
    // than the limit of 20 set below.
    steep.GetTransform().SetEulerAngles({0, 0, 60});
    tooSteep.buildSettings.agentSlope = 20.0f;
    GameObject& odd = GameObject::Create("Odd");
    NavMeshSurface& badSettings = odd.AddComponent<NavMeshSurface>();
    odd.AddComponent<MeshFilter>().sharedMesh = BoxMesh({0, 0, 50}, {4, 1, 4});
    badSettings.buildSettings.voxelSize = 0.0f;
    Step();
    EXPECT_EQ(bare.Data(), nullptr);
    EXPECT_EQ(tooSteep.Data(), nullptr);
    EXPECT_EQ(badSettings.Data(), nullptr);
    EXPECT_NE(surface->Data(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Empty': no mesh"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Steep': the meshes hold no surface"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Odd': the agent settings"));
}

}  // namespace
}  // namespace platform::testing
