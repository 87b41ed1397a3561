/*
 * Gives UI tests a common base: an engine whose screen size can be set, builders for canvases and
 * child rectangles, and vector comparisons with a tolerance. The comparisons return a result that
 * carries both vectors, so a failed EXPECT_TRUE prints the numbers and not just "false".
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/epsilon.hpp>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace platform::testing {

// Each component must differ by strictly less than the tolerance, so a tolerance of 0 fails even
// for equal vectors, and so does a NaN.
inline ::testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    if (glm::all(glm::epsilonEqual(actual, expected, tolerance))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") != (" << expected.x << ", " << expected.y << ")";
}

inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    if (glm::all(glm::epsilonEqual(actual, expected, tolerance))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

// An engine with a screen of the given size and helpers to build UI objects.
class UiTest : public EngineTest {
protected:
    void SetScreen(int width, int height, float dpi = 96.0f) {
        engine().Device().screenWidth = width;
        engine().Device().screenHeight = height;
        engine().Device().dpi = dpi;
    }

    Canvas& MakeCanvas(const std::string& name = "Canvas") { return GameObject::Create(name).AddComponent<Canvas>(); }

    // A child rectangle of the given size, anchored and pivoted at the centre.
    static RectTransform& MakeRect(RectTransform& parent, const std::string& name, glm::vec2 size = {100.0f, 100.0f}) {
        RectTransform& rect = parent.GetGameObject().AddChild(name).AddRectTransform();
        // Only the size is set here; anchors and pivot keep their defaults. A caller that spreads
        // the anchors afterwards turns this size into an addition to the parent's.
        rect.SetSizeDelta(size);
        return rect;
    }
};

}  // namespace platform::testing
