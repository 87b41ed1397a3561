/*
 * Plays one coloring book session through the C API, from the pack list to a card's canvas and
 * back out to the host. The fixture's helpers find live objects by name and turn them, or
 * fractions of the page, into screen points for touches; results are read straight from the
 * components. StepUntil bridges the loading between scenes, so each lookup follows a wait. The
 * steps of the test build on each other: undo restores what the eraser removed, and the thumbnail
 * must show the state that undo left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HostSessionTest.h"
#include "games/coloringbook/ColoringBookCardCell.h"
#include "games/coloringbook/ColoringBookPackCell.h"
#include "games/coloringbook/ColoringBookTool.h"
#include "games/coloringbook/ToolColorItem.h"
#include "games/coloringbook/ToolsController.h"
#include "games/coloringbook/canvas/PaintingCanvas.h"
#include "host/MiniGames.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace {

using games::coloringbook::ColoringBookCardCell;
using games::coloringbook::ColoringBookPackCell;
using games::coloringbook::ColoringBookTool;
using games::coloringbook::PaintingCanvas;
using games::coloringbook::ToolColorItem;
using games::coloringbook::ToolID;
using games::coloringbook::ToolsController;
using ::testing::Contains;

// The coloring book as a host runs it, on the shipped content: touches go in through the C API.
class ColoringBookGamePlayTest : public host::testing::HostSessionTest {
protected:
    ColoringBookGamePlayTest() : HostSessionTest("coloring-play") {}
    void TapObject(const platform::GameObject& object) {
        Tap(platform::RectTransformUtility::WorldToScreenPoint(nullptr, object.GetTransform().Position()));
    }

    // Gives an empty list while no object is named "Content", so a wait can poll the size during a
    // scene change. Calling front() on the result needs that wait first.
    template <class Cell>
    static std::vector<Cell*> Cells() {
        platform::GameObject* content = platform::GameObject::Find("Content");
        return content ? content->GetComponentsInChildren<Cell>() : std::vector<Cell*>{};
    }
    // Returns null until the canvas object exists, which lets waits use it as a condition.
    // ScreenOfPage and PagePixel dereference the result unchecked and must come after such a wait.
    static PaintingCanvas* Canvas() {
        platform::GameObject* object = platform::GameObject::Find("PaintingCanvas");
        return object ? object->GetComponent<PaintingCanvas>() : nullptr;
    }
    static ToolsController* Tools() {
        platform::GameObject* object = platform::GameObject::Find("ToolsController");
        return object ? object->GetComponent<ToolsController>() : nullptr;
    }

    // The screen point over a page point given as fractions of the page (0..1 from the lower left).
    static glm::vec2 ScreenOfPage(glm::vec2 fraction) {
        const platform::RectTransform& rect = Canvas()->pageImage.Get()->GetRectTransform();
        const platform::Rect area = rect.GetRect();
        // The fraction is applied in the rectangle's own space before the transform: (0, 0) gives
        // area.Min() and (1, 1) the opposite corner.
        const glm::vec2 local = area.Min() + fraction * area.Size();
        return platform::RectTransformUtility::WorldToScreenPoint(nullptr, rect.TransformPoint({local, 0.0f}));
    }
    // One finger along the points, a frame per point.
    void Stroke(const std::vector<glm::vec2>& fractions) {
        // The list must hold at least one point, as front() on an empty vector is undefined.
        minigames_touch(library_, 0, MINIGAMES_TOUCH_BEGAN, ScreenOfPage(fractions.front()).x, ScreenOfPage(fractions.front()).y);
        Step();
        for (size_t i = 1; i < fractions.size(); ++i) {
            const glm::vec2 point = ScreenOfPage(fractions[i]);
            minigames_touch(library_, 0, MINIGAMES_TOUCH_MOVED, point.x, point.y);
            Step();
        }
        const glm::vec2 last = ScreenOfPage(fractions.back());
        minigames_touch(library_, 0, MINIGAMES_TOUCH_ENDED, last.x, last.y);
        Step(2);
    }
    static platform::Color32 PagePixel(glm::vec2 fraction) {
        const games::coloringbook::PaintPage& page = *Canvas()->Page();
        // The cast cuts off the decimals: on a page 1000 wide, 0.5 reads column 500. A fraction of
        // 1.0 would give the width itself, one past the last column.
        return page.Layer().Pixel(static_cast<int>(fraction.x * page.Width()), static_cast<int>(fraction.y * page.Height()));
    }
    // The tool's enum value is its index in _tools. The ASSERT below leaves only this helper, so
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE to end the test as well.
    void PickTool(ToolID id) {
        ColoringBookTool* tool = Tools()->_tools[static_cast<size_t>(id)].Get();
        TapObject(tool->GetGameObject());
        ASSERT_TRUE(StepUntil([&] { return Tools()->CurrentTool() == id && !tool->Clicked(); }, 120));
    }
};

TEST_F(ColoringBookGamePlayTest, AChildPaintsAPageUndoesAStrokeAndFindsTheThumbnailOnTheCard) {
    Open("coloring_book");
    // The cell count is part of the wait because a loaded scene alone does not promise filled
    // cells, and front() below needs one.
    ASSERT_TRUE(StepUntil([] { return Settled() && Loaded("ColoringBookPackSelector") && Cells<ColoringBookPackCell>().size() == 3; }));
    ColoringBookPackCell* animals = Cells<ColoringBookPackCell>().front();
    EXPECT_EQ(animals->cardNumber.Get()->text, "6 cards");
    ASSERT_TRUE(StepUntil([&] { return animals->iconImage.Get()->sprite != nullptr; })) << "the pack icon arrives";

    TapObject(animals->GetGameObject());
    ASSERT_TRUE(StepUntil([] { return Settled() && Loaded("ColoringBookDrawingSelector") && Cells<ColoringBookCardCell>().size() == 6; }));
    ColoringBookCardCell* first = Cells<ColoringBookCardCell>().front();
    ASSERT_TRUE(StepUntil([&] { return first->outlineImage.Get()->sprite != nullptr; }));
    Step(3);
    EXPECT_EQ(first->paintedImage.Get()->color.a, 0.0f) << "a page never painted has a transparent thumbnail";

    // A second tap while the page is handed over opens nothing more.
    TapObject(first->GetGameObject());
    TapObject(Cells<ColoringBookCardCell>()[1]->GetGameObject());
    ASSERT_TRUE(StepUntil([] { return Settled() && Loaded("ColoringBook") && Canvas() && Canvas()->Page(); }));
    // The first card's page being open shows that the second card's tap did not win.
    EXPECT_EQ(Canvas()->PageConfig()->UniqueId(), "coloring_animals_1");
    Step(2);  // the page's snapshot is looked for one frame after it is set

    // The brush with the picker's first colour paints down the margin beside the drawing; the
    // eraser takes part of it away again.
    ASSERT_NO_FATAL_FAILURE(PickTool(ToolID::Brush));
    ToolColorItem* red = nullptr;
    // The condition also stores its find: red is set by reference once the item with Index 0 turns
    // up.
    ASSERT_TRUE(StepUntil([&] {
        for (ToolColorItem* item : platform::GameObject::Find("VerticalColorPicker")->GetComponentsInChildren<ToolColorItem>()) {
            if (item->Index == 0) red = item;
        }
        return red != nullptr;
    }));
    Step(60);  // the list slides in
    TapObject(red->GetGameObject());
    ASSERT_EQ(red->ToolRenderEffect->Name(), "#E53935");
    const glm::vec2 corner{0.04f, 0.06f};
    // The pixel must start white, otherwise the colour found later would not prove that the stroke
    // painted it.
    ASSERT_EQ(PagePixel(corner), (platform::Color32{255, 255, 255, 255}));
    Stroke({corner, {0.04f, 0.5f}, {0.04f, 0.9f}});
    // These are the bytes of the item's name "#E53935", that is 229, 57 and 53.
    const platform::Color32 painted{0xE5, 0x39, 0x35, 255};
    EXPECT_EQ(PagePixel(corner), painted);
    // No touch was sent at 0.7; it lies between the points at 0.5 and 0.9, so paint here means the
    // canvas joins successive touches.
    EXPECT_EQ(PagePixel({0.04f, 0.7f}), painted) << "a fast stroke leaves no gap";

    ASSERT_NO_FATAL_FAILURE(PickTool(ToolID::Eraser));
    Stroke({corner, {0.05f, 0.07f}});
    EXPECT_EQ(PagePixel(corner), (platform::Color32{255, 255, 255, 255})) << "erased";
    // One brush stroke and one eraser stroke make two steps, so picking tools and a colour must
    // not add to the history.
    ASSERT_EQ(Canvas()->History().StepCount(), 2u);

    TapObject(*platform::GameObject::Find("UndoButton"));
    EXPECT_EQ(PagePixel(corner), painted) << "undo brings the wand's paint back";
    EXPECT_TRUE(Canvas()->History().HasRedo());

    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(StepUntil([] { return Settled() && Loaded("ColoringBookDrawingSelector") && Cells<ColoringBookCardCell>().size() == 6; }));
    EXPECT_EQ(PaintingCanvas::SelectedPage, nullptr) << "leaving the canvas lets the page go";
    // The cells are looked up again, since pointers taken before the canvas opened need not
    // survive the scene changes.
    ColoringBookCardCell* card = Cells<ColoringBookCardCell>().front();
    ASSERT_TRUE(StepUntil([&] { return card->paintedImage.Get()->sprite != nullptr && card->paintedImage.Get()->color.a == 1.0f; }, 120))
        << "the thumbnail fades in";
    const platform::Texture2D& thumbnail = *card->paintedImage.Get()->sprite->Texture();
    EXPECT_EQ(thumbnail.Width(), 440);
    EXPECT_EQ(thumbnail.Height(), 330);
    // The same fraction of the page is sampled here: 0.04 of 440 and 0.06 of 330 give pixel (17,
    // 19).
    const platform::Color shown = thumbnail.GetPixel(static_cast<int>(corner.x * 440), static_cast<int>(corner.y * 330));
    // Expected are about 0.898 red and 0.224 green. A white, still erased pixel would read 1.0 in
    // both and miss the 0.05 tolerance each time.
    EXPECT_NEAR(shown.r, painted.r / 255.0f, 0.05f) << "the thumbnail shows the painting as the undo left it";
    EXPECT_NEAR(shown.g, painted.g / 255.0f, 0.05f);

    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(StepUntil([] { return Settled() && Loaded("ColoringBookPackSelector"); }));
    ASSERT_EQ(minigames_back(library_), 1);
    ASSERT_TRUE(StepUntil([this] { return Sent("CLOSE_UNITY"); }));
    EXPECT_THAT(hostTexts_, Contains("Unloading coloring_book game..."));
}

}  // namespace
