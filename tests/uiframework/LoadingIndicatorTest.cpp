/*
 * Checks that a loading indicator shows and hides itself through the alpha of its canvas group,
 * starting out hidden.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "support/EngineTest.h"
#include "uiframework/LoadingIndicator.h"

namespace uiframework {
namespace {

using ShellLoadingIndicatorTest = platform::testing::EngineTest;

TEST_F(ShellLoadingIndicatorTest, IsHiddenWhenCreatedAndShownOnRequest) {
    engine().Prefabs().Register("Indicator", [](platform::GameObject& root) {
        auto& indicator = root.AddComponent<LoadingIndicator>();
        // The prefab has to connect the group itself, as the indicator works on whatever this
        // field points to.
        indicator.canvasGroup = &root.AddComponent<platform::CanvasGroup>();
    });
    auto& indicator = engine().ApplicationContainer().InstantiatePrefabForComponent<LoadingIndicator>("Indicator", nullptr);
    // No frame has been stepped yet, so the indicator is hidden from the moment it is created.
    EXPECT_EQ(indicator.canvasGroup->Alpha(), 0.0f);
    indicator.SetVisible(true);
    EXPECT_EQ(indicator.canvasGroup->Alpha(), 1.0f);
    indicator.SetVisible(false);
    EXPECT_EQ(indicator.canvasGroup->Alpha(), 0.0f);
}

}  // namespace
}  // namespace uiframework
