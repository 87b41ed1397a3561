/*
 * Fills the engine's per-frame registries through ordinary components, restarts the engine and
 * checks that the static accessors then show empty ones. The accessors are the same before and
 * after, so what they return has to follow the engine that is running.
 */
#include <gtest/gtest.h>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace platform::testing {
namespace {

using EngineSystemsTest = EngineTest;

// The canvases, layouts, event systems, raycasters, cameras and 2D colliders are the engine's: a
// second engine in the process starts with none of the first one's.
TEST_F(EngineSystemsTest, EachEngineOwnsItsOwnPerFrameRegistries) {
    GameObject& ui = GameObject::Create("UI");
    RectTransform& rect = ui.AddRectTransform();
    ui.AddComponent<Canvas>();
    ui.AddComponent<GraphicRaycaster>();
    ui.AddComponent<EventSystem>();
    GameObject::Create("Camera").AddComponent<Camera>();
    GameObject::Create("Box").AddComponent<BoxCollider2D>();
    LayoutRebuilder::MarkLayoutForRebuild(rect);
    // Raises the first engine's version well above what a fresh engine might count while starting,
    // so the comparison after the restart is meaningful.
    for (int i = 0; i < 5; ++i) CanvasRegistry::MarkHierarchyChanged();
    // These checks stop the test if a registry was never filled; finding it empty later would then
    // prove nothing.
    ASSERT_EQ(CanvasRegistry::RootCanvases().size(), 1u);
    ASSERT_NE(EventSystem::Current(), nullptr);
    ASSERT_EQ(BaseRaycaster::Raycasters().size(), 1u);
    ASSERT_EQ(Camera::AllCameras().size(), 1u);
    ASSERT_EQ(Physics2D::Colliders().size(), 1u);
    // Kept as a plain number, since the accessor answers for the new engine after the restart.
    const uint64_t firstVersion = CanvasRegistry::HierarchyVersion();

    RestartEngine();
    EXPECT_LT(CanvasRegistry::HierarchyVersion(), firstVersion) << "the new engine counts UI changes from its own start";
    EXPECT_TRUE(CanvasRegistry::RootCanvases().empty());
    EXPECT_EQ(EventSystem::Current(), nullptr);
    EXPECT_TRUE(BaseRaycaster::Raycasters().empty());
    EXPECT_TRUE(Camera::AllCameras().empty());
    EXPECT_TRUE(Physics2D::Colliders().empty());
    EXPECT_FALSE(LayoutRebuilder::IsRebuilding());
}

}  // namespace
}  // namespace platform::testing
