/*
 * Builds the block palette in a test canvas and checks its entries, its sizes, its two animations
 * and its selection. The constructor publishes a block list as world data and fills the settings;
 * Open then builds the palette from them, so a test changes either one beforehand. Afterwards the
 * tests advance frame by frame and compare positions with values computed from the same settings
 * and curves. An animation takes its first step inside the call that starts it and ends one frame
 * after reaching its final position, which explains the frame counts used here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "VoxelWidgetTestSupport.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/ui/ToolView.h"
#include "games/voxel/ui/VoxelWidgetRecipes.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/WorldData.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace games::voxel {
namespace {

using platform::AnimationCurve;
using platform::testing::Near;

// Ten entries and one Unknown item; Unknown comes before Wood, so Wood is entry 4.
const std::vector<BlockType> kList{BlockType::Grass,   BlockType::Dirt,      BlockType::Stone,           BlockType::Unknown,
                                   BlockType::Sand,    BlockType::Wood,      BlockType::Brick,           BlockType::Lava,
                                   BlockType::Foliage, BlockType::GrayBrick, static_cast<BlockType>(200)};

// A 1000-unit wide canvas; margin 10, cells 100 with spacing 10, 4 entries collapsed and 12 expanded:
// the strip's left offset is 540 collapsed and max(250, 1000 - 1340) = 250 expanded.
class PaletteTest : public testing::WidgetTest {
protected:
    // The palette takes its entries from the shared world data, so that data and the entry prefab
    // must be in place before Open.
    PaletteTest() {
        SetScreen(1000, 600, 400.0f);  // a phone: 2.9 inches across
        RegisterEntryPrefab();
        auto selection = std::make_shared<BlockSelectionData>("Palette");
        for (BlockType type : kList) selection->_listOfItems.push_back({type, testing::WhiteSprite()});
        auto world = std::make_shared<WorldData>("World");
        world->_blockSelectionAsset = selection;
        BaseWorldController::SetWorldData(world);

        // The starting block and the greeting block differ on purpose: the greeting scroll then
        // has a visible change of selection to make.
        settings.initialBlockType = BlockType::Stone;
        settings.selectedBlockAfterInit = BlockType::Wood;
        settings.cellSize = 100.0f;
        settings.spacing = 10.0f;
        settings.margin = 10.0f;
        settings.numBlocksCollapsed = 4.0f;
        settings.numBlocksExpanded = 12.0f;
        // Progress per frame is speed times frame time: 2 * 0.125 = 0.25, so four steps cover the
        // slide.
        settings.listExpandSpeed = 2.0f;           // a quarter per 0.125 s frame
        // 0.5 * 0.125 = 0.0625, so the greeting scroll takes sixteen steps.
        settings.blockFirstAnimationSpeed = 0.5f;  // a sixteenth per frame
        // Both curves run from 0 to 1 and differ only in their tangents. The tests evaluate them
        // for the expected positions, so a new shape needs no new numbers as long as the end
        // values stay.
        settings.easingOut = AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
        settings.easingIn = AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 0.0f}});
    }
    // The world data is static and would otherwise carry over into the next test.
    ~PaletteTest() override { BaseWorldController::SetWorldData(nullptr); }

    // Builds the palette and runs its first frame (the scroll to the list's end).
    void Open() {
        LoadWidgets([this](platform::GameObject& canvas) {
            palette = &BuildToolSelection(canvas, {testing::WhiteSprite(), testing::WhiteSprite()}, settings);
        });
        Frame();
        ASSERT_NE(palette, nullptr);
    }

    // Registered with the running engine, so it has to be repeated after an engine restart and
    // before the palette is built.
    void RegisterEntryPrefab() {
        engine().Prefabs().Register(kToolViewPrefab, [](platform::GameObject& root) { BuildToolView(root, testing::WhiteSprite()); });
    }

    platform::RectTransform& Panel() const { return *palette->GetGameObject().GetRectTransform(); }
    platform::RectTransform& Content() const { return *palette->_content; }
    platform::RectTransform& Arrow() const { return *palette->_toggleArrow->GetGameObject().GetRectTransform(); }
    // The index counts the entries shown, without the Unknown item. The search includes inactive
    // objects.
    ToolView& Entry(size_t index) const { return *Content().GetChild(index).GetGameObject().GetComponentInChildren<ToolView>(true); }
    bool Highlighted(size_t index) const { return Entry(index)._selectedImage->Enabled(); }
    float Offset() const { return Panel().OffsetMin().x; }

    ToolSelectionSettings settings;
    ToolSelectionController* palette = nullptr;
};

TEST_F(PaletteTest, EntriesFollowTheListWithoutUnknownItemsAndStartOnTheInitialBlock) {
    Open();
    // The number of entries is asserted first because the loop below reads children by index.
    ASSERT_EQ(Content().ChildCount(), kList.size() - 1);
    // The last type has no enumerator here, and its entry takes the plain number as its name.
    const std::vector<std::string> names{"Grass", "Dirt", "Stone", "Sand", "Wood", "Brick", "Lava", "Foliage", "GrayBrick", "200"};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(Content().GetChild(i).GetGameObject().Name(), names[i]);
        EXPECT_EQ(Entry(i).GetGameObject().Name(), names[i]);
        EXPECT_EQ(Highlighted(i), i == 2) << names[i];
    }
    EXPECT_EQ(Entry(4).BlockType(), BlockType::Wood);
    EXPECT_NE(Entry(4).BlockImage()->sprite, nullptr);
    EXPECT_EQ(palette->GetSelectedBlockType(), BlockType::Stone);
    EXPECT_EQ(palette->SelectedToolViewAfterInitIndex(), 4);
}

TEST_F(PaletteTest, SizesFollowTheCellsTheMarginAndTheVisibleCounts) {
    Open();
    // The strip's width is cells times 110 plus a margin on both sides. Four cells give 460, so
    // the offset is 1000 - 460 = 540; twelve give 1340, which would put the edge at -340, and the
    // lower limit of 250 applies.
    EXPECT_FLOAT_EQ(palette->CollapsedPosx(), 540.0f);
    EXPECT_FLOAT_EQ(palette->ExpandedPosx(), 250.0f);
    // Expanded from the start, scrolled fully to the list's end: 1090 wide, 1000 - (250 + 10) shown.
    EXPECT_FLOAT_EQ(Offset(), 250.0f);
    EXPECT_FLOAT_EQ(Arrow().LocalScale().x, -1.0f);
    EXPECT_TRUE(palette->_blockList->horizontal);
    // The ten entries take 10 * 100 + 9 * 10 = 1090 units and 740 are visible, leaving 350 to
    // scroll. The content moves left, hence the negative position below.
    EXPECT_FLOAT_EQ(palette->ListMaxScroll(), 350.0f);
    EXPECT_FLOAT_EQ(Content().LocalPosition().x, -350.0f);
}

TEST_F(PaletteTest, OnATabletThePaletteIsScaledUniformly) {
    struct Case {
        float dpi;
        float scale;
    };
    // The diagonal is about 1166 pixels: 2.9 inches at 400 dpi, but 12.1 at 96 dpi, which counts
    // as a tablet and shrinks the palette to 0.8.
    for (const Case& c : {Case{400.0f, 1.0f}, Case{96.0f, 0.8f}}) {
        SCOPED_TRACE(c.dpi);
        // Each case needs a fresh engine, and the prefab and screen must be set again before Open.
        // The world data from the constructor is not set again.
        RestartEngine();
        RegisterEntryPrefab();
        SetScreen(1000, 600, c.dpi);
        Open();
        EXPECT_TRUE(Near(Panel().LocalScale(), glm::vec3(c.scale)));
    }
}

TEST_F(PaletteTest, CollapseAndExpandReachTheirOffsetsAtTheTimesTheirCurvesAndSpeedGive) {
    Open();
    // The list starts at its end, at -350. Entry 2 has its centre at 50 + 2 * 110 = 270, so the
    // target is 50 - 270 = -220, inside the scroll range.
    const float start = Content().LocalPosition().x;
    // The selected entry (Stone, entry 2) is kept in view: its cell's left edge at the list's left.
    const float target = std::max(50.0f - Content().GetChild(2).LocalPosition().x, -palette->ListMaxScroll());

    palette->SwitchBlockListState();  // collapse: easing in
    EXPECT_FALSE(palette->_isExpanded);
    // The first pass checks a quarter of the way before any frame has run, because the switch
    // itself makes the first step. At 1.0 the strip is in place but still counts as animating; the
    // frame after that ends the slide.
    for (float u : {0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(u);
        const float e = settings.easingIn.Evaluate(u);
        EXPECT_TRUE(palette->BlockListAnimating());
        // 290 is the distance between the two offsets, 540 - 250. Halfway in time is not halfway
        // in distance, as the curve bends the progress.
        EXPECT_NEAR(Offset(), 250.0f + 290.0f * e, 1e-3f);
        EXPECT_NEAR(Arrow().LocalScale().x, -1.0f + 2.0f * e, 1e-4f);
        EXPECT_TRUE(palette->_blockList->horizontal);
        Frame();
    }
    EXPECT_FALSE(palette->BlockListAnimating());
    EXPECT_FLOAT_EQ(Offset(), 540.0f);
    EXPECT_FLOAT_EQ(Arrow().LocalScale().x, 1.0f);
    EXPECT_NE(start, target);
    // Collapsed, only 450 units are visible, so the scroll range grows to 640 and the limit does
    // not cut the target of -220.
    EXPECT_NEAR(Content().LocalPosition().x, std::max(target, -palette->ListMaxScroll()), 1e-3f);
    // Scrolling by hand is switched off only when the collapse has ended, and below it comes back
    // only when the expansion has ended.
    EXPECT_FALSE(palette->_blockList->horizontal);

    palette->SwitchBlockListState();  // expand: easing out
    for (float u : {0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(u);
        EXPECT_NEAR(Offset(), 540.0f - 290.0f * settings.easingOut.Evaluate(u), 1e-3f);
        EXPECT_FALSE(palette->_blockList->horizontal);
        Frame();
    }
    EXPECT_FALSE(palette->BlockListAnimating());
    EXPECT_FLOAT_EQ(Offset(), 250.0f);
    EXPECT_TRUE(palette->_blockList->horizontal);
}

TEST_F(PaletteTest, ASlowFrameStillEndsTheSlideOnItsFinalState) {
    Open();
    dt = 0.3f;  // u: 0.6, then 1.2
    // Makes 0.3 the current frame time before the switch, whose own first step uses it. With the
    // usual 0.125 the first step would be 0.25 and the next 0.85, short of the end.
    Frame();
    palette->SwitchBlockListState();
    Frame();
    EXPECT_TRUE(palette->BlockListAnimating());
    // Progress of 1.2 is past the end, yet the offset must stop at 540 and not overshoot.
    EXPECT_FLOAT_EQ(Offset(), 540.0f);
    Frame();
    EXPECT_FALSE(palette->BlockListAnimating());
    EXPECT_FLOAT_EQ(Offset(), 540.0f);
    EXPECT_FLOAT_EQ(Arrow().LocalScale().x, 1.0f);
}

TEST_F(PaletteTest, APressOnTheArrowDuringTheSlideIsIgnored) {
    Open();
    TapOn(Arrow());  // pressed in the first frame: the slide runs for a quarter each frame
    EXPECT_TRUE(palette->BlockListAnimating());
    // If this press counted, the strip would turn round and end expanded.
    TapOn(Arrow());
    Frame(4);
    EXPECT_FALSE(palette->BlockListAnimating());
    EXPECT_FALSE(palette->_isExpanded);
    EXPECT_FLOAT_EQ(Offset(), 540.0f);

    TapOn(Arrow());
    Frame(4);
    EXPECT_TRUE(palette->_isExpanded);
    EXPECT_FLOAT_EQ(Offset(), 250.0f);
}

TEST_F(PaletteTest, TheGreetingScrollEndsOnTheChosenEntryAndSelectsIt) {
    Open();
    const glm::vec3 start = Content().LocalPosition();
    palette->FirstBlockSetup();
    // Step 1 is already made when FirstBlockSetup returns. The content travels 150 units, from
    // -350 to -200, and the selection stays on Stone until the scroll has ended.
    for (int step = 1; step <= 16; ++step) {
        SCOPED_TRACE(step);
        const float e = settings.easingIn.Evaluate(static_cast<float>(step) / 16.0f);
        EXPECT_NEAR(Content().LocalPosition().x, start.x + (-200.0f - start.x) * e, 1e-3f);
        EXPECT_TRUE(palette->BlockListAnimating());
        EXPECT_EQ(palette->GetSelectedBlockType(), BlockType::Stone);
        Frame();
    }
    EXPECT_FALSE(palette->BlockListAnimating());
    EXPECT_FLOAT_EQ(Content().LocalPosition().x, -200.0f);
    EXPECT_FLOAT_EQ(Content().LocalPosition().y, start.y);
    EXPECT_EQ(palette->GetSelectedBlockType(), BlockType::Wood);
    EXPECT_TRUE(Highlighted(4));
    EXPECT_FALSE(Highlighted(2));
    Frame(10);
    EXPECT_FLOAT_EQ(Content().LocalPosition().x, -200.0f);  // the scroll view leaves it there
}

TEST_F(PaletteTest, WithoutTheGreetingBlockTheScrollEndsOnTheFirstEntry) {
    // This type is not in the list, so the scroll falls back to entry 0, which is Grass.
    settings.selectedBlockAfterInit = BlockType::WoodPlank;
    Open();
    palette->FirstBlockSetup();
    // Sixteen frames end the scroll; the seventeenth is a spare one.
    Frame(17);
    EXPECT_FLOAT_EQ(Content().LocalPosition().x, 0.0f);
    EXPECT_EQ(palette->GetSelectedBlockType(), BlockType::Grass);
}

TEST_F(PaletteTest, ATapOnAnEntrySelectsItAndDeselectsThePreviousOne) {
    Open();
    std::vector<BlockType> fired;
    Entry(5).OnToolSelected.AddListener([&](ToolView& view) { fired.push_back(view.BlockType()); });
    // With the list scrolled to -350, entry 5 has its centre at 600 - 350 = 250 of the 740 visible
    // units, so the tap can reach it.
    TapOn(*Entry(5).GetGameObject().GetRectTransform());
    EXPECT_EQ(fired, std::vector<BlockType>{BlockType::Brick});
    EXPECT_EQ(palette->GetSelectedBlockType(), BlockType::Brick);
    EXPECT_EQ(palette->CurrentSelectedToolView(), &Entry(5));
    EXPECT_TRUE(Highlighted(5));
    EXPECT_FALSE(Highlighted(2));

    Entry(6).SelectTool();  // shows the highlight only
    EXPECT_TRUE(Highlighted(6));
    EXPECT_EQ(palette->GetSelectedBlockType(), BlockType::Brick);
}

TEST_F(PaletteTest, APaletteWithoutItsPartsOrItsWorldIsLoggedAndStaysEmpty) {
    // Replaces the world set by the constructor, so the palette opens without a list.
    BaseWorldController::SetWorldData(nullptr);
    Open();
    EXPECT_EQ(Content().ChildCount(), 0u);
    EXPECT_EQ(palette->GetSelectedBlockType(), BlockType::Unknown);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "the world has no block selection"));

    // A bare component without the parts the builder would give it: it has to report the missing
    // rectangle and carry on.
    LoadWidgets([](platform::GameObject& canvas) { canvas.AddChild("Palette").AddComponent<ToolSelectionController>(); });
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "is missing its rectangle"));
}

}  // namespace
}  // namespace games::voxel
