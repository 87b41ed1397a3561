/*
 * Checks how a path of waypoints follows arrivals, measures distances and finds routes to the next
 * stop. The fixture builds four waypoints and a controller, fills in the path and runs one frame,
 * in which the controller numbers the waypoints and begins to listen to them. A test then reports
 * arrivals through the waypoints or queries the controller directly, and callbacks set by the
 * fixture record what was announced. Tables of cases rebuild the scene for each row, with
 * waypoints written as indices and -1 standing for none.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamesframework/visuals/Waypoint.h"
#include "gamesframework/visuals/WaypointPathController.h"
#include "support/EngineTest.h"

namespace gamesframework {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using EventType = WaypointEvent::EventType;

// Four waypoints (root objects of their own) on the corners of a 3 x 4 rectangle: the steps 0-1, 1-2,
// 2-3 and 3-0 are 3, 4, 3 and 4 long. The path starts in the first frame.
class VisualsWaypointPathTest : public platform::testing::EngineTest {
protected:
    // Appends to the waypoint list, so a second call in one test must come after RestartEngine and
    // a clear of the list. Stops are given as indices and add a Stop event after the Animate event
    // that each waypoint has.
    void Build(bool loop, std::vector<int> stops = {}) {
        const glm::vec3 corners[] = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {0, 4, 0}};
        for (int i = 0; i < 4; ++i) {
            auto& waypoint = platform::GameObject::Create("wp" + std::to_string(i)).AddComponent<Waypoint>();
            waypoint.SetPosition(corners[i]);
            waypoint._events.push_back({EventType::Animate, "wave"});
            waypoints.push_back(&waypoint);
        }
        for (int stop : stops) waypoints[static_cast<size_t>(stop)]->_events.push_back({EventType::Stop, ""});
        path = &platform::GameObject::Create("path").AddComponent<WaypointPathController>();
        // The path and the callbacks are filled in before the Step below, because the controller
        // reads the path when it starts, in that frame.
        for (Waypoint* waypoint : waypoints) path->_path.emplace_back(waypoint);
        path->_isPathLoop = loop;
        path->OnLastWaypointReached = [this] { ++lastReached; };
        path->OnWaypointEventTriggered = [this](const std::vector<WaypointEvent>& events) {
            for (const WaypointEvent& event : events) triggered.push_back(event.Parameter());
        };
        Step();
    }

    // Waypoint indices, -1 for a null entry.
    static std::vector<int> Indices(const std::vector<Waypoint*>& list) {
        // Reads the index stored in each waypoint, not its place in the list, so a waypoint that
        // was given a new index shows up under the new one.
        std::vector<int> indices;
        for (const Waypoint* waypoint : list) indices.push_back(waypoint ? waypoint->Index() : -1);
        return indices;
    }
    Waypoint* At(int index) const { return index < 0 ? nullptr : waypoints[static_cast<size_t>(index)]; }

    // Pointers to components the engine owns; they dangle once the engine restarts or the object
    // is destroyed.
    std::vector<Waypoint*> waypoints;
    WaypointPathController* path = nullptr;
    int lastReached = 0;
    std::vector<std::string> triggered;
};

TEST_F(VisualsWaypointPathTest, ArrivalsMoveTheCurrentWaypointAndTheLastOneIsReported) {
    Build(false);
    EXPECT_EQ(Indices(waypoints), (std::vector<int>{0, 1, 2, 3})) << "the start numbers the waypoints";
    EXPECT_EQ(path->GetNextWaypoint(), At(0)) << "with no current waypoint the next is the first";

    // Arrivals need not come in path order: this one jumps straight to the third waypoint.
    At(2)->SetArrived(true);
    EXPECT_EQ(path->GetCurrentWaypoint(), At(2));
    EXPECT_EQ(path->GetNextWaypoint(), At(3));
    EXPECT_EQ(lastReached, 0);
    EXPECT_THAT(triggered, ElementsAre("wave"));

    At(3)->SetArrived(false);  // any write counts as an arrival
    EXPECT_FALSE(At(3)->Arrived());
    EXPECT_EQ(path->GetCurrentWaypoint(), At(3));
    EXPECT_EQ(path->GetPreviousWaypoint(), At(2));
    EXPECT_EQ(path->GetNextWaypoint(), nullptr) << "a path without loop ends at its last waypoint";
    EXPECT_EQ(lastReached, 1);
    EXPECT_THAT(triggered, ElementsAre("wave", "wave"));
}

TEST_F(VisualsWaypointPathTest, OnALoopingPathTheLastWaypointLeadsToTheFirst) {
    Build(true);
    At(3)->SetArrived(true);
    EXPECT_EQ(path->GetNextWaypoint(), At(0));
    // A loop still reports its last waypoint, although the path goes on from there.
    EXPECT_EQ(lastReached, 1);
}

TEST_F(VisualsWaypointPathTest, DistancesWalkForwardAndEndWithThePath) {
    // A walk adds up steps until it meets the destination or the path ends. From 2 to 0 without a
    // loop it adds step 2-3 and stops at 3; with a loop it also adds step 3-0 and gets 3 + 4 = 7.
    // From 3 to 1 on a loop it adds 4 for step 3-0 and ends there, leaving out the 3 of step 0-1.
    const struct {
        bool loop;
        int origin;
        int destination;
        float distance;
        const char* what;
    } cases[] = {
        {false, 0, 2, 7, "two steps"},
        {false, 0, 3, 10, "to the last"},
        {false, 1, 1, 0, "the same waypoint"},
        {false, 2, 0, 3, "a destination before the origin: up to the path's end"},
        {false, 1, 0, 7, "a destination before the origin, two steps to the end"},
        {false, 3, 0, 0, "the last waypoint adds nothing"},
        {true, 0, 3, 10, "a loop walks forward too"},
        {true, 2, 0, 7, "across the loop's seam"},
        {true, 3, 1, 4, "the step back to the first is the last one counted"},
    };
    for (const auto& c : cases) {
        RestartEngine();
        waypoints.clear();
        Build(c.loop);
        EXPECT_FLOAT_EQ(path->GetDistanceBetweenWaypoints(At(c.origin), At(c.destination)), c.distance) << c.what;
    }
}

TEST_F(VisualsWaypointPathTest, RoutesRunUpToTheNextStop) {
    // A route leaves out its origin and includes the stop it ends at. With a loop and a stop at 1,
    // the walk from 2 visits 3 and 0 and then ends, so it never meets the stop and the next stop
    // is null.
    const struct {
        bool loop;
        std::vector<int> stops;
        int origin;  // -1: none
        std::vector<int> route;
        // Compared only when the row has an origin. GetNextStopWaypoint refuses a null origin,
        // whereas the route query takes it as a walk from the start.
        int nextStop;
    } cases[] = {
        {false, {2}, 0, {1, 2}, 2},         {false, {}, 0, {1, 2, 3, -1}, -1},  // the end of the path leaves a null entry
        {true, {}, 0, {1, 2, 3, 0}, -1},                                        // a loop with no stop ends after the first once more
        {true, {0}, 2, {3, 0}, 0},          {true, {1}, 2, {3, 0}, -1},         // the walk does not go round a second time
        {false, {0}, -1, {0}, -1},                                              // no origin: the walk starts at the first waypoint
        {false, {3}, -1, {0, 1, 2, 3}, -1},
    };
    for (const auto& c : cases) {
        RestartEngine();
        waypoints.clear();
        Build(c.loop, c.stops);
        EXPECT_EQ(Indices(path->GetPathUntilNextStopWaypoint(At(c.origin))), c.route) << "from " << c.origin;
        if (c.origin >= 0) {
            EXPECT_EQ(path->GetNextStopWaypoint(At(c.origin)), At(c.nextStop)) << "from " << c.origin;
        }
    }
}

TEST_F(VisualsWaypointPathTest, WalksEndOnPathsWithRepeatedOrMissingWaypoints) {
    Build(true);
    // The object is gone after the next frame, and the path's entry then reads as null. The
    // fixture's pointer to it must not be used again.
    platform::Object::Destroy(&At(2)->GetGameObject());
    Step();
    EXPECT_EQ(Indices(path->GetPathUntilNextStopWaypoint(At(0))), (std::vector<int>{1, -1})) << "a destroyed waypoint ends the walk";
    // Step 0-1 counts 3, and the gap left by waypoint 2 ends the walk before the destination.
    EXPECT_FLOAT_EQ(path->GetDistanceBetweenWaypoints(At(0), At(3)), 3);

    RestartEngine();
    waypoints.clear();
    Build(true);
    path->_path.emplace_back(At(0));  // listed twice: the second place wins its index
    // The path now holds 0, 1, null, 3, 0. From index 4, its last place, the loop leads back to
    // the first entry, which is the same waypoint, and the walk ends there instead of circling.
    path->_path[2] = nullptr;
    // Set by hand because the path was numbered when it started, before the entry was added.
    At(0)->SetIndex(4);
    EXPECT_EQ(path->GetNextStopWaypoint(At(1)), nullptr);
    EXPECT_EQ(path->GetNextStopWaypoint(At(0)), nullptr);
    EXPECT_THAT(Indices(path->GetPathUntilNextStopWaypoint(At(0))), ElementsAreArray({4}));
}

TEST_F(VisualsWaypointPathTest, WaypointsOffThePathAreRefused) {
    Build(false);
    auto& stranger = platform::GameObject::Create("stranger").AddComponent<Waypoint>();
    EXPECT_EQ(path->GetNextWaypoint(&stranger), nullptr);
    EXPECT_EQ(path->GetDistanceBetweenWaypoints(At(0), &stranger), 0.0f);
    EXPECT_EQ(path->GetDistanceBetweenWaypoints(nullptr, At(1)), 0.0f);
    EXPECT_EQ(path->GetNextStopWaypoint(nullptr), nullptr);
    // A refused waypoint leaves the current one as it was, here still null.
    path->ChangeCurrentWaypoint(stranger);
    EXPECT_EQ(path->GetCurrentWaypoint(), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "'stranger' is not a waypoint of the started path of 'path'"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no waypoint given"));
    EXPECT_TRUE(path->IsBetweenPathLimits(0));
    EXPECT_TRUE(path->IsBetweenPathLimits(3));
    EXPECT_FALSE(path->IsBetweenPathLimits(4));
    EXPECT_FALSE(path->IsBetweenPathLimits(-1));
}

TEST_F(VisualsWaypointPathTest, ADestroyedPathStopsListening) {
    // The waypoints are root objects, so they outlive the path, and an arrival must not reach the
    // destroyed controller. The listener count shows that it unsubscribed.
    Build(false);
    platform::Object::Destroy(&path->GetGameObject());
    Step();
    At(3)->SetArrived(true);
    EXPECT_EQ(lastReached, 0);
    EXPECT_EQ(At(3)->OnArrivalCallback.ListenerCount(), 0u);
}

}  // namespace
}  // namespace gamesframework
