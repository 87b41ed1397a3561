/*
 * Checks the session event's parameters, the frame-rate guard, the force field's flash and the
 * widened camera culling, each against a small scene of its own. Time moves only through explicit
 * steps, so slow and fast frame rates are made by choosing the frame length. The guard's tests
 * read the camera together with global shader and render settings, the wall's tests walk a
 * controller into a trigger, and the culling tests render on the software backend and ask whether
 * the object was drawn. Most fixtures run a step after wiring their components, so that these have
 * started before a test acts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "games/voxel/effects/ChangeCameraCulling.h"
#include "games/voxel/effects/EnergyFieldFX.h"
#include "games/voxel/effects/ForceField.h"
#include "games/voxel/effects/PerformanceManager.h"
#include "games/voxel/rendering/ChunkShaders.h"
#include "games/voxel/rendering/EnergyFieldShader.h"
#include "games/voxel/worlds/VovivOruzSessionEvent.h"
#include "platform/assets/Mesh.h"
#include "platform/characters/CharacterController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/RenderSettings.h"
#include "platform/rendering/Shader.h"
#include "platform/services/DeviceProfile.h"
#include "platform/software/SoftwareRenderBackend.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace games::voxel {
namespace {

// Shared base of the fixtures below: it steps the engine at a chosen frame length and holds the
// logger that the session events are built with. As a fixture member, the logger outlives any
// event made inside a test.
class VoxelFreeBuildEffects : public platform::testing::EngineTest {
protected:
    // Steps `seconds` of frames of `dt`.
    void StepFor(float seconds, float dt) {
        // Adding 0.5 rounds to the nearest count. 2.9 / 0.1 can come out just under 29 in floating
        // point, and plain truncation would then drop a frame.
        for (int frames = static_cast<int>(seconds / dt + 0.5f); frames > 0; --frames) engine().Step(dt);
    }

    platform::testing::RecordingLogger recording;
};

// The session event's parameters, in the order they were first set.

TEST_F(VoxelFreeBuildEffects, SessionEventCountsBlocksByTypeAndWritesWholeSeconds) {
    // The RAM, GPU, processor and model strings expected below belong to this profile, so it is
    // chosen before the event exists.
    engine().Device() = platform::DeviceProfile::Phone();
    VovivOruzSessionEvent event(recording.logger);
    for (int i = 0; i < 3; ++i) event.BlockAdded("Grass");
    event.BlockRemoved("Stone");
    event.BlockRemoved("Stone");
    // Given in milliseconds and written in whole seconds, cut and not rounded: 1999 becomes "1".
    event.SetLoadingTime(1999);
    event.SetFarClipPlane(40.0f);
    event.SetWorldId("FreeBuild");
    event.SetLevelName("FreeBuild");
    // Also cut to whole seconds, so 2.9 s of frames give an elapsedTime of "2".
    StepFor(2.9f, 0.1f);
    event.Finish();

    EXPECT_EQ(event.Name(), "VovivOruzSession");
    EXPECT_EQ(event.Flags(), 10);
    // The whole dictionary is compared, so a surplus key fails too. Per-type keys appear only for
    // types that were touched: there is a GrassAdded but no GrassRemoved. The totals and flyTime
    // are written in any case.
    const gamesframework::ParameterDictionary expected{
        {"profileAge", "unavaliable"}, {"loadingTime", "1"},
        {"farClipPlane", "40.00"},     {"worldId", "FreeBuild"},
        {"levelName", "FreeBuild"},    {"RAM", "6144"},
        {"GPU", "Adreno (TM) 650"},    {"GPUArc", "OpenGL ES 3.2"},
        {"ProcessorCores", "8"},       {"DeviceModel", "Generic Android Phone"},
        {"elapsedTime", "2"},          {"flyTime", "0"},
        {"GrassAdded", "3"},           {"StoneRemoved", "2"},
        {"blocksAdded", "3"},          {"blocksRemoved", "2"},
    };
    EXPECT_EQ(event.Parameters(), expected);

    // A second Finish sets the same keys again.
    event.BlockAdded("Sand");
    event.Finish();
    EXPECT_EQ(event.Parameters().at("blocksAdded"), "4");
    EXPECT_EQ(event.Parameters().at("SandAdded"), "1");
    // Of all that the second Finish writes, only SandAdded is new; the 16 keys become 17 while the
    // running totals carry on from 3 to 4.
    EXPECT_EQ(event.Parameters().size(), expected.size() + 1);
}

TEST_F(VoxelFreeBuildEffects, SessionEventFormatsTheViewDistanceWithTwoDecimals) {
    VovivOruzSessionEvent event(recording.logger);
    for (const auto& [distance, text] :
         std::vector<std::pair<float, std::string>>{{300.0f, "300.00"}, {75.0f, "75.00"}, {37.5f, "37.50"}}) {
        // The text is there as soon as the distance is set, without a Finish, and each call
        // replaces the one before.
        event.SetFarClipPlane(distance);
        EXPECT_EQ(event.Parameters().at("farClipPlane"), text);
    }
}

TEST_F(VoxelFreeBuildEffects, FlyTimeCountsOnlyWhileTheFlyTimerRuns) {
    VovivOruzSessionEvent event(recording.logger);
    StepFor(1.0f, 0.1f);
    event.StartFlyTimer();
    StepFor(1.5f, 0.1f);
    event.StopFlyTimer();
    StepFor(3.0f, 0.1f);
    event.StartFlyTimer();
    StepFor(0.6f, 0.1f);
    // The runs of 1.5 s and 0.6 s are summed before the cut to whole seconds: 2.1 gives "2", where
    // cutting each run first would give 1. The further 2 s must not count, as the timer has
    // stopped.
    event.Finish();  // stops the timer
    StepFor(2.0f, 0.1f);
    event.Finish();
    EXPECT_EQ(event.Parameters().at("flyTime"), "2");
}

// The frame-rate guard over a camera whose far clip starts at 300.
class FrameRateGuard : public VoxelFreeBuildEffects {
protected:
    FrameRateGuard() {
        camera = &platform::GameObject::Create("Camera").AddComponent<platform::Camera>();
        camera->farClipPlane = 300.0f;
        decoration = &platform::GameObject::Create("Clouds");
        guard = &platform::GameObject::Create("Guard").AddComponent<PerformanceManager>();
        guard->_camera = camera;
        guard->_disableObjects = {decoration};
        // Set before the guard starts, since its start passes this colour on to the render
        // settings.
        guard->SetFogColor({0.2f, 0.4f, 0.9f, 1.0f});
        engine().Step(kDt);  // starts it
    }

    platform::Camera* camera = nullptr;
    platform::GameObject* decoration = nullptr;
    PerformanceManager* guard = nullptr;
};

TEST_F(FrameRateGuard, StartsWithoutFogAtTheCamerasDistance) {
    EXPECT_FLOAT_EQ(guard->FarClipPlane(), 300.0f);
    EXPECT_FALSE(platform::Shader::IsKeywordEnabled(ChunkShaders::kFogOn));
    EXPECT_FALSE(platform::RenderSettings::Fog());
    EXPECT_EQ(platform::RenderSettings::FogColor(), guard->FogColor());
    // The fog begins 5 units short of the far clip, 300 - 5 = 295. Both numbers are published from
    // the start, even while the fog itself is off.
    EXPECT_FLOAT_EQ(platform::Shader::GetGlobalFloat(ChunkShaders::kFogNearClipPlane), 295.0f);
    EXPECT_FLOAT_EQ(platform::Shader::GetGlobalFloat(ChunkShaders::kFogDeltaClipPlane), 5.0f);
}

TEST_F(FrameRateGuard, HalvesTheFarClipEveryTwoSlowSecondsDownTo40) {
    StepFor(1.8f, 0.1f);  // 10 frames a second
    EXPECT_FLOAT_EQ(camera->farClipPlane, 300.0f) << "not two seconds yet";
    EXPECT_TRUE(decoration->ActiveSelf());

    // This brings the slow time to 2.1 s, just over the limit, so exactly one halving is due.
    StepFor(0.3f, 0.1f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 150.0f);
    EXPECT_FLOAT_EQ(guard->FarClipPlane(), 150.0f);
    EXPECT_FALSE(decoration->ActiveSelf());
    EXPECT_TRUE(platform::Shader::IsKeywordEnabled(ChunkShaders::kFogOn));
    EXPECT_TRUE(platform::RenderSettings::Fog());
    EXPECT_FLOAT_EQ(platform::Shader::GetGlobalFloat(ChunkShaders::kFogNearClipPlane), 145.0f);

    // Switching the object on again by hand shows whether the second halving touches it.
    decoration->SetActive(true);  // switched off only the first time
    // The slow count starts over after each halving, so every further two seconds bring one more:
    // 150, then 75, then the floor of 40.
    StepFor(2.0f, 0.1f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 75.0f);
    EXPECT_TRUE(decoration->ActiveSelf());
    StepFor(2.0f, 0.1f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 40.0f) << "37.5 is below the minimum";
    StepFor(10.0f, 0.1f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 40.0f);
    EXPECT_FLOAT_EQ(platform::Shader::GetGlobalFloat(ChunkShaders::kFogNearClipPlane), 35.0f);

    StepFor(10.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 40.0f) << "the distance never grows back";
}

TEST_F(FrameRateGuard, ExactlyTwentyFramesASecondIsGoodEnough) {
    // Frames of 0.05 s sit right on the limit. Ten seconds of them would bring several halvings if
    // 20 frames a second counted as slow.
    StepFor(10.0f, 0.05f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 300.0f);
    EXPECT_FALSE(platform::RenderSettings::Fog());
}

TEST_F(FrameRateGuard, AGoodWindowStartsTheSlowCountAgain) {
    StepFor(1.5f, 0.1f);
    // Six quick frames between the slow stretches. The slow time adds up to 3 s, but no stretch
    // reaches 2 s by itself, so the distance stays.
    StepFor(0.1f, 1.0f / 60.0f);
    StepFor(1.5f, 0.1f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 300.0f);
    // The second stretch now lasts 1.5 + 0.6 = 2.1 s and triggers the halving.
    StepFor(0.6f, 0.1f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 150.0f);
}

// A wall at x = 10 (a trigger 1 unit thick) and the player: a character controller carrying the camera,
// which has a small collider of its own tagged "MainCamera".
class ForceFieldWall : public VoxelFreeBuildEffects {
protected:
    ForceFieldWall() {
        platform::GameObject& flash = platform::GameObject::Create("EnergyField");
        fx = &flash.AddComponent<EnergyFieldFX>();
        fx->_material = EnergyFieldShader::MakeMaterial();
        fx->_speed = 2.0f;
        // The flash starts hidden, so a test that finds it active knows that a touch showed it.
        flash.SetActive(false);

        platform::GameObject& wall = platform::GameObject::Create("Wall");
        wall.GetTransform().SetPosition({10.0f, 5.0f, 0.0f});
        auto& box = wall.AddComponent<platform::BoxCollider>();
        box.size = {1.0f, 10.0f, 40.0f};
        // As a trigger the wall reports who enters it without blocking the walker, which can
        // therefore stand inside it.
        box.SetIsTrigger(true);
        field = &wall.AddComponent<ForceField>();
        field->_fieldFx = fx;
        field->_xAligned = true;

        player = &MakeWalker("Player", {5.0f, 1.0f, 3.0f});
        platform::GameObject& eyes = platform::GameObject::Create("Eyes");
        eyes.SetTag(platform::Camera::kMainCameraTag);
        // With false the eyes keep their local placement under the player, and the offset set next
        // is measured from the player's centre.
        eyes.GetTransform().SetParent(&player->GetTransform(), false);
        eyes.GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
        eyes.AddComponent<platform::SphereCollider>().radius = 0.2f;
        Step();
    }

    // The returned reference belongs to the new object; the caller does not own it.
    static platform::CharacterController& MakeWalker(const char* name, glm::vec3 at) {
        platform::GameObject& object = platform::GameObject::Create(name);
        object.GetTransform().SetPosition(at);
        return object.AddComponent<platform::CharacterController>();
    }
    // Walks the controller along x to `x` over a few frames.
    void WalkTo(platform::CharacterController& walker, float x) {
        // The stride is fixed once from the starting distance: from 5 to 9.5 it is 0.9 a frame. A
        // step after each move lets physics notice entering and leaving the trigger, which a
        // single jump of the position might not show in the same way.
        const float step = (x - walker.GetTransform().Position().x) / 5.0f;
        for (int i = 0; i < 5; ++i) {
            walker.Move({step, 0.0f, 0.0f});
            Step();
        }
    }

    EnergyFieldFX* fx = nullptr;
    ForceField* field = nullptr;
    platform::CharacterController* player = nullptr;
};

TEST_F(ForceFieldWall, TheCamerasTouchShowsOneFlashAtATimeLaidOnTheWall) {
    // The wall spans x = 9.5 to 10.5. At x = 9.5 the eyes' sphere of radius 0.2 reaches 9.7 and
    // overlaps it; one stride earlier, at 8.6, it was still clear.
    WalkTo(*player, 9.5f);
    ASSERT_TRUE(fx->Animating()) << "the camera's collider, carried by the controller, entered the wall";
    EXPECT_TRUE(fx->GetGameObject().ActiveSelf());
    const glm::vec3 eyes = player->GetTransform().Position() + glm::vec3(0.0f, 0.8f, 0.0f);
    // The x comes from the wall, not from the player at 9.5, while height and z follow the eyes.
    EXPECT_NEAR(fx->GetTransform().Position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(fx->GetTransform().Position().y, eyes.y + 0.4f, 1e-4f);
    EXPECT_NEAR(fx->GetTransform().Position().z, eyes.z, 1e-4f);
    const glm::vec3 angles = fx->GetTransform().EulerAngles();
    EXPECT_NEAR(angles.x, 90.0f, 1e-3f);
    EXPECT_FALSE(fx->Play()) << "busy while it dissolves";

    const glm::vec3 firstPlace = fx->GetTransform().Position();
    WalkTo(*player, 5.0f);
    // A different z makes a second flash visible: had it been played, it would lie at -6 and not
    // at the first place.
    player->GetTransform().SetPosition({5.0f, 1.0f, -6.0f});
    // Going back and forth takes ten frames, a sixth of a second, well within the half-second
    // flash.
    WalkTo(*player, 9.5f);
    EXPECT_EQ(fx->GetTransform().Position(), firstPlace) << "a touch during the flash shows nothing new";

    StepFor(0.6f, kDt);  // 2 a second: dissolved after half a second
    EXPECT_FALSE(fx->Animating());
    EXPECT_FALSE(fx->GetGameObject().ActiveSelf());
    EXPECT_GT(fx->_material->GetFloat(EnergyFieldShader::kDissolved), 1.0f);

    // The player still stands in the wall from the last walk. The flash answers an entry, so it
    // has to leave before it can touch again.
    WalkTo(*player, 5.0f);
    WalkTo(*player, 9.5f);
    EXPECT_TRUE(fx->Animating()) << "the next touch flashes again";
    EXPECT_NEAR(fx->GetTransform().Position().z, -6.0f, 1e-4f);
    // The dissolve starts over: at 2 a second it gains about 0.03 a frame, and the entry came only
    // with the last stride.
    EXPECT_LT(fx->_material->GetFloat(EnergyFieldShader::kDissolved), 0.1f);
}

TEST_F(ForceFieldWall, OtherCollidersDoNotFlash) {
    platform::CharacterController& sheep = MakeWalker("Sheep", {5.0f, 1.0f, -3.0f});
    Step();
    // The sheep's centre ends up inside the wall, so a touch does take place; what is lacking is a
    // collider tagged "MainCamera".
    WalkTo(sheep, 9.8f);
    EXPECT_FALSE(fx->Animating());
    EXPECT_FALSE(fx->GetGameObject().ActiveSelf());
}

// A camera at the origin looking along +z with a 60 degree view on a 64 x 48 software screen, and a
// small cube 45 degrees to its right: outside the view, inside an 80 degree one.
class WideCulling : public VoxelFreeBuildEffects {
protected:
    WideCulling() {
        // The 4:3 shape matters for the angles. A vertical view of 60 degrees reaches about 37.6
        // degrees to the side, one of 80 about 48.2, and the object at 45 lies between them.
        engine().Device().screenWidth = 64;
        engine().Device().screenHeight = 48;
        engine().Rendering().SetBackend(std::make_unique<platform::software::SoftwareRenderBackend>(1));
        platform::GameObject& eye = platform::GameObject::Create("Camera");
        camera = &eye.AddComponent<platform::Camera>();
        camera->fieldOfView = 60.0f;
        camera->farClipPlane = 100.0f;

        platform::GameObject& cube = platform::GameObject::Create("Cube");
        cube.GetTransform().SetPosition({10.0f, 0.0f, 10.0f});
        cube.AddComponent<platform::MeshFilter>().sharedMesh = UnitQuad();
        renderer = &cube.AddComponent<platform::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<platform::Material>("Unlit/Color"));
        Step();
    }

    // A flat square 0.2 wide, made of two triangles that share the diagonal from corner 0 to
    // corner 2. It is small enough to lie wholly between the edges of the two views.
    static std::shared_ptr<platform::Mesh> UnitQuad() {
        auto mesh = std::make_shared<platform::Mesh>();
        const std::vector<glm::vec3> corners{{-0.1f, -0.1f, 0.0f}, {-0.1f, 0.1f, 0.0f}, {0.1f, 0.1f, 0.0f}, {0.1f, -0.1f, 0.0f}};
        const std::vector<uint32_t> triangles{0, 1, 2, 0, 2, 3};
        mesh->SetVertices(corners);
        mesh->SetTriangles(triangles, 0);
        return mesh;
    }
    // Draws without stepping time, so visibility can be asked again after a change of settings
    // alone.
    void Render() { engine().Rendering().Render(); }

    platform::Camera* camera = nullptr;
    platform::MeshRenderer* renderer = nullptr;
};

TEST_F(WideCulling, KeepsObjectsJustOutsideTheViewThenDrawsWithTheCamerasOwnProjection) {
    Render();
    EXPECT_FALSE(renderer->IsVisible()) << "outside the 60 degree view";

    auto& culling = camera->GetGameObject().AddComponent<ChangeCameraCulling>();
    Step();  // starts it: it takes the camera on its object
    Render();
    EXPECT_TRUE(renderer->IsVisible()) << "inside the 80 degree culling";
    // The camera's culling matrix is again its plain projection times view, so the wide angle
    // served to pick objects and did not distort the picture.
    EXPECT_EQ(camera->cullingMatrix(), camera->ProjectionMatrix() * camera->WorldToCameraMatrix()) << "reset before drawing";

    // The angle is read anew at each render: narrowed to the camera's own 60 degrees, it drops the
    // object without a restart.
    culling._cullingFov = 60.0f;
    Render();
    EXPECT_FALSE(renderer->IsVisible());

    // Widened again first, so that only the disabling can explain why the object is not drawn.
    culling._cullingFov = 80.0f;
    culling.SetEnabled(false);
    Render();
    EXPECT_FALSE(renderer->IsVisible()) << "a disabled handler hears nothing";
}

}  // namespace
}  // namespace games::voxel
