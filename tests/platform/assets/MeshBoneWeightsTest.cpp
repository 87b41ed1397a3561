/*
 * Exercises how a mesh stores, drops and refuses bone weights and bind poses. The fixture builds a
 * valid mesh of three vertices and two bind poses; the tests then read it, resize copies of it or
 * push bad data at it. A refusal is seen from two sides: the captured log must hold the expected
 * error, and the stored data must equal what was there before.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/Mesh.h"
#include "platform/util/EngineLog.h"

namespace platform {
namespace {

// Three vertices bound to two bones.
class MeshBoneWeightsTest : public ::testing::Test {
protected:
    // Weights are checked against the vertex count and the bind poses, so both are set first. The
    // log member is already built when this body runs, so an error raised here is captured too.
    MeshBoneWeightsTest() {
        const std::vector<glm::vec3> vertices{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
        const std::vector<glm::mat4> bindposes{glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), {-1, 0, 0})};
        mesh.SetVertices(vertices);
        mesh.SetBindposes(bindposes);
        mesh.SetBoneWeights(good);
    }

    // One entry per vertex: four bone indices, then four weights. Two of the sums are not 1
    // (vertex 1 has 1 + 3, vertex 2 has 2), so the stored values show whether they were
    // normalised.
    const std::vector<BoneWeight> good{{{0, 0, 0, 0}, {1, 0, 0, 0}}, {{0, 1, 0, 0}, {1, 3, 0, 0}}, {{1, 0, 0, 0}, {2, 0, 0, 0}}};
    Mesh mesh;
    LogCapture log;
};

// Weights are divided by their vertex's sum: 1 and 3 over 4 give 0.25 and 0.75, and the lone 2
// becomes 1. These values are exact in binary, so plain equality works.
TEST_F(MeshBoneWeightsTest, WeightsAreStoredSummingToOne) {
    ASSERT_EQ(mesh.BoneWeights().size(), 3u);
    EXPECT_EQ(mesh.BoneWeights()[1].boneIndices, (std::array<int32_t, 4>{0, 1, 0, 0}));
    EXPECT_EQ(mesh.BoneWeights()[1].weights, (std::array<float, 4>{0.25f, 0.75f, 0, 0}));
    EXPECT_EQ(mesh.BoneWeights()[2].weights[0], 1.0f);
    EXPECT_EQ(mesh.Bindposes().size(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Weights belong to vertices and go when the count stops matching; bind poses belong to bones and
// outlast both a resize and Clear.
TEST_F(MeshBoneWeightsTest, AnotherVertexCountOrClearDropsTheWeightsButKeepsTheBindPoses) {
    Mesh moved = mesh;
    const std::vector<glm::vec3> three(3, glm::vec3(5.0f));
    moved.SetVertices(three);
    EXPECT_EQ(moved.BoneWeights(), mesh.BoneWeights()) << "as many vertices: the weights still fit";

    Mesh grown = mesh;
    const std::vector<glm::vec3> four(4);
    grown.SetVertices(four);
    EXPECT_TRUE(grown.BoneWeights().empty());
    EXPECT_EQ(grown.Bindposes().size(), 2u);

    mesh.Clear();
    EXPECT_TRUE(mesh.BoneWeights().empty());
    EXPECT_EQ(mesh.Bindposes().size(), 2u);
}

TEST_F(MeshBoneWeightsTest, BadWeightsAndBindPosesAreRefusedWithOneLineAndChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    // Starts from the valid set and spoils one vertex, so a refusal can come from that entry
    // alone.
    const auto with = [&](size_t vertex, BoneWeight weight) {
        std::vector<BoneWeight> weights = good;
        weights[vertex] = weight;
        return weights;
    };
    // The index check covers slots of zero weight too: bone 7 with weight 0 is refused, since the
    // two poses allow only 0 and 1. In the last case two weights of the largest float add up to
    // infinity.
    const struct {
        const char* label;
        std::vector<BoneWeight> weights;
        const char* reason;
    } cases[] = {
        {"one weight short", {good[0], good[1]}, "2 bone weights for 3 vertices"},
        {"one weight over", {good[0], good[1], good[2], good[2]}, "4 bone weights for 3 vertices"},
        {"a bone past the bind poses", with(1, {{0, 2, 0, 0}, {0.5f, 0.5f, 0, 0}}), "vertex 1 has a bone index outside"},
        {"an unused slot past the bind poses", with(2, {{1, 0, 0, 7}, {1, 0, 0, 0}}), "vertex 2 has a bone index outside"},
        {"a negative bone", with(0, {{-1, 0, 0, 0}, {1, 0, 0, 0}}), "vertex 0 has a bone index outside"},
        {"a negative weight", with(1, {{0, 1, 0, 0}, {1.5f, -0.5f, 0, 0}}), "vertex 1 has a weight that is negative"},
        {"a NaN weight", with(1, {{0, 1, 0, 0}, {nan, 1, 0, 0}}), "vertex 1 has a weight that is negative or not a finite"},
        {"no weight at all", with(2, {{0, 1, 0, 0}, {0, 0, 0, 0}}), "vertex 2 has weights that sum to 0"},
        {"weights past the float range", with(0, {{0, 1, 0, 0}, {huge, huge, 0, 0}}), "vertex 0 has weights that sum to 0 or past"},
    };
    const std::vector<BoneWeight> before = mesh.BoneWeights();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared per case, so that the count of one error belongs to this case.
        log.Clear();
        mesh.SetBoneWeights(c.weights);
        EXPECT_EQ(mesh.BoneWeights(), before);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
    }

    log.Clear();
    // The stored weights use bones 0 and 1, so a single pose would leave bone 1 without one.
    const std::vector<glm::mat4> one{glm::mat4(1.0f)};
    mesh.SetBindposes(one);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1 bind poses are too few for the bone weights, which use 2 bones"));
    std::vector<glm::mat4> notFinite(2, glm::mat4(1.0f));
    // glm indexes by column first, so this is the x translation of the second pose. Two poses are
    // enough for the weights, which leaves the infinity as the cause.
    notFinite[1][3][0] = std::numeric_limits<float>::infinity();
    mesh.SetBindposes(notFinite);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a bind pose is not finite"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(mesh.Bindposes()[1], glm::translate(glm::mat4(1.0f), {-1, 0, 0}));
}

TEST_F(MeshBoneWeightsTest, WeightsNeedTheirBindPosesFirst) {
    Mesh fresh;
    const std::vector<glm::vec3> vertices{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    fresh.SetVertices(vertices);
    fresh.SetBoneWeights(good);
    EXPECT_TRUE(fresh.BoneWeights().empty()) << "no bind pose: every bone index is outside";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "(0 bind poses)"));

    // Zero entries do not match three vertices either, yet this is a removal and not a refused
    // count.
    const std::vector<BoneWeight> none;
    mesh.SetBoneWeights(none);
    EXPECT_TRUE(mesh.BoneWeights().empty()) << "an empty set removes the weights";
}

}  // namespace
}  // namespace platform
