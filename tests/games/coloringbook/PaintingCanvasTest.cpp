/*
 * Drives a painting canvas with injected touches on a 200 x 150 page and reads the page's pixels
 * back. The fixture wires the canvas on an inactive object and then activates it, so each test
 * begins with a page ready to paint. Injected touches are followed by Step, which runs the frames
 * that handle them. One test follows two strokes into the undo history, the other follows a stroke
 * into the snapshot files and back onto the page.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "games/coloringbook/ToolBrushes.h"
#include "games/coloringbook/canvas/LineSettings.h"
#include "games/coloringbook/canvas/PageConfigBase.h"
#include "games/coloringbook/canvas/PaintingCanvas.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace games::coloringbook {
namespace {

using platform::Color32;
using platform::TouchPhase;

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};

class FixedPage : public PageConfigBase {
public:
    glm::vec2 GetSize(const logger::TbLogger&) const override { return {200.0f, 150.0f}; }
};

// A 200 x 150 page shown on the screen's lower-left 200 x 150 pixels, painted red with the brush.
class PaintingCanvasTest : public platform::testing::EngineTest {
protected:
    PaintingCanvasTest() {
        auto page = std::make_shared<FixedPage>();
        page->SetUniqueId("pack_2");
        PaintingCanvas::SelectedPage = page;
        PaintingCanvas::BeginLineHook = [this] { ++linesBegun_; };

        platform::GameObject& object = platform::GameObject::Create("Canvas");
        // The object stays inactive until the canvas has its image and line settings, so it does
        // not start with null pointers.
        object.SetActive(false);
        platform::RectTransform& rect = object.AddRectTransform();
        rect.SetSizeDelta({200.0f, 150.0f});
        // 100 is half of 200 and 75 is half of 150, so the page's corner lands on (0, 0) and a
        // touch position is also the page pixel it paints.
        rect.SetPosition({100.0f, 75.0f, 0.0f});
        auto& image = object.AddComponent<platform::RawImage>();
        auto& settings = object.AddComponent<LineSettings>();
        settings.Brush = ToolBrushes::Of(ToolID::Pen).colorBrush;
        settings.Color = {1, 0, 0, 1};
        canvas_ = &object.AddComponent<PaintingCanvas>();
        canvas_->pageImage = &image;
        canvas_->lineSettings = &settings;
        object.SetActive(true);
        Step(2);
    }
    // Both members are static and outlive the fixture. Left in place, the hook would still hold
    // this fixture's address when a later canvas begins a stroke.
    ~PaintingCanvasTest() override {
        PaintingCanvas::SelectedPage = nullptr;
        PaintingCanvas::BeginLineHook = nullptr;
    }
    void Touch(int finger, TouchPhase phase, glm::vec2 at) { engine().GetInput().InjectTouch(finger, phase, at); }
    Color32 At(int x, int y) const { return canvas_->Page()->Layer().Pixel(x, y); }

    PaintingCanvas* canvas_ = nullptr;
    int linesBegun_ = 0;
};

TEST_F(PaintingCanvasTest, TwoFingersPaintTogetherAndMakeOneStepWhenTheLastLifts) {
    Touch(0, TouchPhase::Began, {20, 20});
    Touch(1, TouchPhase::Began, {20, 120});
    Step();
    EXPECT_EQ(linesBegun_, 2) << "the hook runs before each stroke";
    Touch(0, TouchPhase::Moved, {180, 20});
    Touch(1, TouchPhase::Moved, {180, 120});
    Step();
    Touch(0, TouchPhase::Ended, {180, 20});
    Step();
    EXPECT_EQ(canvas_->History().StepCount(), 0u) << "a finger is still down";
    Touch(1, TouchPhase::Ended, {180, 120});
    Step();
    EXPECT_EQ(At(100, 20), kRed);
    EXPECT_EQ(At(100, 120), kRed);
    // Row 70 lies midway between the lines at 20 and 120, so white here shows that each finger
    // draws its own line and none joins them.
    EXPECT_EQ(At(100, 70), kWhite);
    ASSERT_EQ(canvas_->History().StepCount(), 1u);

    canvas_->Undo();
    EXPECT_EQ(At(100, 20), kWhite);
    EXPECT_EQ(At(100, 120), kWhite) << "one undo takes both lines";
    canvas_->Redo();
    EXPECT_EQ(At(100, 120), kRed);
}

TEST_F(PaintingCanvasTest, TheNextCanvasOfThePageStartsFromItsSnapshot) {
    Touch(0, TouchPhase::Began, {20, 20});
    Step();
    Touch(0, TouchPhase::Ended, {60, 20});
    Step();
    // The files are looked for only after the wait, so the checks do not depend on when they are
    // written.
    canvas_->WaitForSnapshots();
    const std::filesystem::path persistent = engine().Folders().PersistentDataPath();
    EXPECT_TRUE(std::filesystem::exists(persistent / "Saves" / "pack_2.jpg"));
    EXPECT_TRUE(std::filesystem::exists(persistent / "icons" / "pack_2.png"));

    // The canvas is set up again on the same page: it shows the snapshot one frame later.
    canvas_->SetActivePageConfig(PaintingCanvas::SelectedPage);
    EXPECT_EQ(At(40, 20), kWhite);
    Step(2);
    // The pixel at x = 40 lies inside the stroke from 20 to 60. JPEG is lossy, so the channels are
    // held to limits instead of being compared with kRed.
    const Color32 loaded = At(40, 20);
    EXPECT_GT(loaded.r, 240);
    EXPECT_LT(loaded.g, 20) << "a JPEG of quality 100 keeps the red";
}

}  // namespace
}  // namespace games::coloringbook
