/*
 * Drives the colour picker through a series of tool changes and watches where its list stands, how
 * opaque it is and which cells it holds. The fixture registers one cell template per list tool,
 * wires the picker while its object is inactive, activates it and hands it three colours. The test
 * is one continuous story: each tool change starts from the state the previous one left. Short
 * steps catch a movement or fade under way, and runs of 120 steps let it finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/coloringbook/ColorHelper.h"
#include "games/coloringbook/ColorPickerController.h"
#include "games/coloringbook/ToolColorItem.h"
#include "gamesframework/audio/AudioManager.h"
#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace games::coloringbook {
namespace {

// A picker over a feed of three colours, with a cell template per list tool that names its tool.
class ColorPickerTest : public platform::testing::EngineTest {
protected:
    ColorPickerTest() {
        for (const char* tool : {"Brush", "Pen", "Pencil"}) {
            // The lambda outlives the loop, but it copies a pointer to a string literal, which
            // stays valid for the whole run.
            engine().Prefabs().Register(std::string("Cell") + tool, [tool](platform::GameObject& root) {
                root.AddRectTransform();
                // The item sits on a child named after the tool, so an item's object name tells
                // which template built it.
                root.AddChild(tool).AddComponent<ToolColorItem>();
            });
        }
        platform::GameObject& object = platform::GameObject::Create("Picker");
        // Kept inactive until Construct has run and the fields are set, so activation finds the
        // picker fully wired.
        object.SetActive(false);
        object.AddRectTransform();
        group_ = &object.AddComponent<platform::CanvasGroup>();
        content_ = &object.AddChild("Content").AddRectTransform();
        helper_ = &object.AddComponent<ColorHelper>();
        audio_ = &platform::GameObject::Create("Audio").AddComponent<gamesframework::AudioManager>();
        picker_ = &object.AddComponent<ColorPickerController>();
        picker_->Construct(*audio_, logger_, engine().ApplicationContainer());
        picker_->_prefabs = {"CellBrush", "CellPen", "CellPencil"};
        picker_->_contentTransform = content_;
        picker_->_colorHelper = helper_;
        picker_->_activePlace = {0, 0, 0};
        // The two places differ in x alone, so X() tells them apart: 0 is open and 500 is out of
        // view.
        picker_->_deactivatedPlace = {500, 0, 0};
        object.SetActive(true);
        picker_->BuildColorList(std::make_shared<std::vector<std::string>>(std::vector<std::string>{"#FF0000", "#00FF00", "#0000FF"}));
        Step();
    }
    // A null entry stands for a tool without a colour and reaches the picker as a null property.
    void Select(ToolID tool, const char* entry) {
        picker_->OnToolSelected(tool, entry ? helper_->ParseToolEffectProperty(entry) : nullptr);
    }
    // Collected afresh on each call, because a rebuild replaces the cells and a kept list could
    // point at old ones.
    std::vector<ToolColorItem*> Items() const { return content_->GetGameObject().GetComponentsInChildren<ToolColorItem>(); }
    float X() const { return content_->LocalPosition().x; }

    logger::TbLogger logger_;
    platform::CanvasGroup* group_ = nullptr;
    platform::RectTransform* content_ = nullptr;
    ColorHelper* helper_ = nullptr;
    gamesframework::AudioManager* audio_ = nullptr;
    ColorPickerController* picker_ = nullptr;
};

TEST_F(ColorPickerTest, ToolChangesOpenRebuildAndCloseTheList) {
    EXPECT_EQ(X(), 500.0f) << "out of view at start";
    EXPECT_EQ(picker_->GetNumOfCells(), 0) << "no cells for the wand";

    Select(ToolID::Brush, "#00FF00");
    Step(120);
    EXPECT_EQ(X(), 0.0f) << "the list slid in";
    ASSERT_EQ(Items().size(), 3u);
    EXPECT_EQ(Items()[0]->GetGameObject().Name(), "Brush");
    // The index is the entry's place in the feed, counted from 0: #00FF00 is 1 and #0000FF is 2.
    EXPECT_EQ(picker_->CurrentColorIndex(), 1);
    ASSERT_NE(picker_->SelectedColorItem(), nullptr);
    EXPECT_EQ(picker_->SelectedColorItem()->Index, 1) << "the tool's entry is shown selected";

    Select(ToolID::Pen, "#0000FF");
    // A single step stops inside the fade, while the opacity is still below 1.
    Step();
    EXPECT_LT(group_->Alpha(), 1.0f) << "the list fades out first";
    Step(120);
    EXPECT_EQ(group_->Alpha(), 1.0f);
    EXPECT_EQ(X(), 0.0f);
    ASSERT_EQ(Items().size(), 3u);
    EXPECT_EQ(Items()[0]->GetGameObject().Name(), "Pen") << "rebuilt with the pen's template";
    EXPECT_EQ(picker_->CurrentColorIndex(), 2);

    Select(ToolID::Wand, nullptr);
    // Two steps stop inside the slide, with the list between 0 and 500.
    Step(2);
    EXPECT_GT(X(), 0.0f);
    EXPECT_EQ(group_->Alpha(), 1.0f) << "closing does not fade";
    Step(120);
    EXPECT_EQ(X(), 500.0f);

    Select(ToolID::Eraser, nullptr);
    Step(10);
    EXPECT_EQ(X(), 500.0f) << "wand to eraser moves nothing";
    // The wand is still reported after the eraser was chosen, so this value is not simply the last
    // tool passed in.
    EXPECT_EQ(picker_->CurrentlySelectedTool(), ToolID::Wand) << "and keeps the previous tool";
}

}  // namespace
}  // namespace games::coloringbook
