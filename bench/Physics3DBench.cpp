// The 3D physics world on a voxel-like static mesh of about 200,000 triangles (block columns of
// varied heights: their tops and the sides they show): the fixed step with 500 dynamic boxes dropped
// onto it, landing and resting (dropped again every 3 s), and with all of them at rest, against a
// target of 2 ms a step; and 10,000 picking rays (10 units from eye height, looking down and around)
// against the mesh (from one eye each, or a hundred from each of a hundred eyes), against a target
// of 5 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "FrameMeasure.h"
#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace platform;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kTerrainSide = 200;  // columns along x and z
constexpr int kBodyColumns = 25;
constexpr int kBodyRows = 20;
constexpr int kStepsPerDrop = 180;
constexpr int kRays = 10000;
constexpr float kRayLength = 10.0f;
constexpr double kStepTargetMilliseconds = 2.0;
constexpr double kRaysTargetMilliseconds = 5.0;

int ColumnHeight(int x, int z) {
    return 8 + static_cast<int>(std::floor(4.0f * std::sin(0.3f * static_cast<float>(x)) + 4.0f * std::cos(0.23f * static_cast<float>(z))));
}

// Block columns: a top per column and the faces of each step down to a lower neighbour, fronts out.
class VoxelSurface {
public:
    std::shared_ptr<Mesh> Build() {
        for (int x = 0; x < kTerrainSide; ++x) {
            for (int z = 0; z < kTerrainSide; ++z) {
                const auto h = static_cast<float>(ColumnHeight(x, z));
                const auto fx = static_cast<float>(x);
                const auto fz = static_cast<float>(z);
                Quad({fx, h, fz}, {fx, h, fz + 1}, {fx + 1, h, fz + 1}, {fx + 1, h, fz});
                Sides(x, z, h);
            }
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(vertices_);
        mesh->SetTriangles(indices_, 0);
        return mesh;
    }

private:
    void Sides(int x, int z, float h) {
        const auto fx = static_cast<float>(x);
        const auto fz = static_cast<float>(z);
        for (float y = static_cast<float>(Neighbour(x + 1, z)); y < h; ++y)
            Quad({fx + 1, y, fz}, {fx + 1, y + 1, fz}, {fx + 1, y + 1, fz + 1}, {fx + 1, y, fz + 1});
        for (float y = static_cast<float>(Neighbour(x - 1, z)); y < h; ++y)
            Quad({fx, y, fz + 1}, {fx, y + 1, fz + 1}, {fx, y + 1, fz}, {fx, y, fz});
        for (float y = static_cast<float>(Neighbour(x, z + 1)); y < h; ++y)
            Quad({fx + 1, y, fz + 1}, {fx + 1, y + 1, fz + 1}, {fx, y + 1, fz + 1}, {fx, y, fz + 1});
        for (float y = static_cast<float>(Neighbour(x, z - 1)); y < h; ++y)
            Quad({fx, y, fz}, {fx, y + 1, fz}, {fx + 1, y + 1, fz}, {fx + 1, y, fz});
    }
    // Outside the terrain the ground is at 0.
    static int Neighbour(int x, int z) { return x < 0 || z < 0 || x >= kTerrainSide || z >= kTerrainSide ? 0 : ColumnHeight(x, z); }
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const auto first = static_cast<uint32_t>(vertices_.size());
        vertices_.insert(vertices_.end(), {a, b, c, d});
        indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }

    std::vector<glm::vec3> vertices_;
    std::vector<uint32_t> indices_;
};

size_t MakeTerrain() {
    std::shared_ptr<Mesh> mesh = VoxelSurface().Build();
    GameObject::Create("Terrain").AddComponent<MeshCollider>().SetSharedMesh(mesh);
    return mesh->IndexCount() / 3;
}

struct Drop {
    Transform* transform;
    Rigidbody* body;
    glm::vec3 start;
};

std::vector<Drop> MakeBoxes() {
    std::vector<Drop> drops;
    for (int column = 0; column < kBodyColumns; ++column) {
        for (int row = 0; row < kBodyRows; ++row) {
            GameObject& box = GameObject::Create("Box");
            const glm::vec3 start(40.0f + 1.5f * static_cast<float>(column), 18.0f + static_cast<float>(column % 3),
                                  40.0f + 1.5f * static_cast<float>(row));
            box.GetTransform().SetPosition(start);
            Rigidbody& body = box.AddComponent<Rigidbody>();
            box.AddComponent<BoxCollider>().size = glm::vec3(0.6f);
            drops.push_back(Drop{&box.GetTransform(), &body, start});
        }
    }
    return drops;
}

void DropAgain(const std::vector<Drop>& drops) {
    for (const Drop& drop : drops) {
        drop.transform->SetPosition(drop.start);
        drop.transform->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        drop.body->SetVelocity(glm::vec3(0.0f));
        drop.body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void Physics3DStep(benchmark::State& state) {
    const bool resting = state.range(0) == 1;
    Engine engine(bench::FullHdEngineOptions());
    Time::SetFixedDeltaTime(kStep);
    state.counters["triangles"] = static_cast<double>(MakeTerrain());
    const std::vector<Drop> drops = MakeBoxes();
    for (int i = 0; i < 2 * kStepsPerDrop; ++i) engine.Step(kStep);  // every buffer grown, every box asleep
    if (!resting) DropAgain(drops);

    int step = 0;
    bench::MeasureFrames(state, [&] {
        if (!resting && ++step % kStepsPerDrop == 0) DropAgain(drops);
        engine.Step(kStep);
    });
    state.counters["target_ms_per_frame"] = kStepTargetMilliseconds;
    int asleep = 0;
    for (const Drop& drop : drops) asleep += drop.body->IsSleeping() ? 1 : 0;
    state.counters["bodies_asleep"] = asleep;
}

// 0: dropped, landing and resting; 1: all at rest. One fixed step a frame.
BENCHMARK(Physics3DStep)->ArgName("resting")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

struct PickingRay {
    glm::vec3 origin;
    glm::vec3 direction;
};

// Rays from eye height over the terrain, `perEye` from each eye position, turned and tilted down by
// a fixed sequence.
std::vector<PickingRay> MakeRays(int perEye) {
    std::vector<PickingRay> rays;
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;  // Numerical Recipes' LCG
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    glm::vec3 eye(0.0f);
    for (int i = 0; i < kRays; ++i) {
        if (i % perEye == 0) {
            const float x = 5.0f + next() * (kTerrainSide - 10);
            const float z = 5.0f + next() * (kTerrainSide - 10);
            eye = glm::vec3(x, static_cast<float>(ColumnHeight(static_cast<int>(x), static_cast<int>(z))) + 1.6f, z);
        }
        const float heading = next() * 6.2831853f;
        const float tilt = 0.2f + next() * 1.2f;  // down from the horizon, radians
        rays.push_back(PickingRay{eye, {std::cos(heading) * std::cos(tilt), -std::sin(tilt), std::sin(heading) * std::cos(tilt)}});
    }
    return rays;
}

void Physics3DRaycasts(benchmark::State& state) {
    Engine engine(bench::FullHdEngineOptions());
    state.counters["triangles"] = static_cast<double>(MakeTerrain());
    const std::vector<PickingRay> rays = MakeRays(static_cast<int>(state.range(0)));
    engine.Step(kStep);
    Physics::SyncTransforms();  // the surface is built before the rays are timed
    int hits = 0;
    bench::MeasureFrames(state, [&] {
        hits = 0;
        RaycastHit hit;
        for (const PickingRay& ray : rays) hits += Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, 1) ? 1 : 0;
    });
    state.counters["target_ms_per_frame"] = kRaysTargetMilliseconds;
    state.counters["rays_hitting"] = hits;
}

// One frame: 10,000 rays, each from an eye of its own anywhere over the terrain (1), or 100 from
// each of 100 eyes (100).
BENCHMARK(Physics3DRaycasts)->ArgName("rays_per_eye")->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
