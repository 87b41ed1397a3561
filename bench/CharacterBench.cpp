// One character controller move (collide and slide with its step, overlap recovery and ground
// probes) on a voxel-like static mesh collider of about 200k triangles: a landscape of unit columns
// with plateaus and walls. The controller walks in a slow circle, into walls and along them. Time
// per move; the target is under 20 µs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "FrameMeasure.h"
#include "platform/assets/Mesh.h"
#include "platform/characters/CharacterController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/MeshCollider.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSide = 300;
constexpr double kTargetMicroseconds = 20.0;

int ColumnHeight(int x, int z) {
    const float fx = static_cast<float>(x);
    const float fz = static_cast<float>(z);
    return 4 + static_cast<int>(std::floor(1.6f * std::sin(fx * 0.05f) + 1.6f * std::cos(fz * 0.04f)));
}

// Unit columns, `side` x `side`: a top quad on each (clockwise seen from above) and a wall quad for
// each unit of height between neighbours (sweeps meet triangles from either side).
std::shared_ptr<Mesh> VoxelLandscape(int side) {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> triangles;
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (int x = 0; x < side; ++x) {
        for (int z = 0; z < side; ++z) {
            const int top = ColumnHeight(x, z);
            const glm::vec3 corner(static_cast<float>(x), static_cast<float>(top), static_cast<float>(z));
            quad(corner, corner + glm::vec3(0, 0, 1), corner + glm::vec3(1, 0, 1), corner + glm::vec3(1, 0, 0));
            // Walls toward the +x and +z neighbours.
            for (const glm::ivec2 step : {glm::ivec2(1, 0), glm::ivec2(0, 1)}) {
                const int other = ColumnHeight(x + step.x, z + step.y);
                const glm::vec3 along(step.y, 0, step.x);
                for (int level = std::min(top, other); level < std::max(top, other); ++level) {
                    const glm::vec3 low(static_cast<float>(x + step.x), static_cast<float>(level), static_cast<float>(z + step.y));
                    quad(low, low + glm::vec3(0, 1, 0), low + glm::vec3(0, 1, 0) + along, low + along);
                }
            }
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

void CharacterMoveOnVoxelMesh(benchmark::State& state) {
    Engine engine(bench::FullHdEngineOptions());
    Time::SetFixedDeltaTime(kFrame);
    const std::shared_ptr<Mesh> landscape = VoxelLandscape(kSide);
    GameObject::Create("Terrain").AddComponent<MeshCollider>().SetSharedMesh(landscape);
    GameObject& player = GameObject::Create("Player");
    const glm::vec3 start(150.5f, static_cast<float>(ColumnHeight(150, 150)) + 1.2f, 150.5f);
    player.GetTransform().SetPosition(start);
    CharacterController& controller = player.AddComponent<CharacterController>();
    engine.Step(kFrame);

    for (int i = 0; i < 60; ++i) controller.Move({0.0f, -0.05f, 0.0f});  // settled on the ground
    float heading = 0.0f;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        heading += 0.002f;
        const glm::vec3 walk(std::sin(heading), 0.0f, std::cos(heading));
        benchmark::DoNotOptimize(controller.Move(walk * (5.0f * kFrame) + glm::vec3(0.0f, -10.0f * kFrame * kFrame, 0.0f)));
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - begin;
    state.counters["us_per_move"] = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["target_us_per_move"] = kTargetMicroseconds;
    state.counters["triangles"] = static_cast<double>(landscape->IndexCount() / 3);
    state.counters["grounded"] = controller.IsGrounded() ? 1.0 : 0.0;
}

BENCHMARK(CharacterMoveOnVoxelMesh)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
