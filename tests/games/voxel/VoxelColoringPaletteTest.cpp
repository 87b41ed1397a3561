/*
 * Builds a coloring palette of three swatches in a widget scene and checks what its entries show,
 * which entry is current and when the completion sound plays. The fixture prepares the container,
 * the audio manager and the prefabs; a test then calls Open, which builds the palette and hands it
 * the drawing. From there the tests mark colours as finished, tap entries and advance frames, and
 * read the outcome back from the entry views. Finishing a colour changes the palette's flags at
 * once, while the fade and the check mark need frames to run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VoxelWidgetTestSupport.h"
#include "games/voxel/ui/VoxelColoringToolSelectionController.h"
#include "games/voxel/ui/VoxelColoringToolView.h"
#include "games/voxel/ui/VoxelWidgetRecipes.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/sceneflow/GameFrameworkInstaller.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "support/FrameworkFakes.h"
#include "support/RecordingLogger.h"

namespace games::voxel {
namespace {

// The three colours fill different channels, so an entry that took its neighbour's colour is
// noticed. They start opaque, which lets the finish fade be measured on alpha alone.
const platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const platform::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const platform::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Three colours whose Number fields do not follow their positions.
std::shared_ptr<VoxelColoringColorNumberData> Drawing() {
    auto drawing = std::make_shared<VoxelColoringColorNumberData>();
    // The number 2 occurs twice and 5 exceeds the count, so code that looked entries up by this
    // field would mix them up. The second row also sets a text colour and then an outline colour;
    // the other two rows leave both at their defaults.
    drawing->_colorNumberConfiguration = {{5, kRed}, {2, kGreen, {0.1f, 0.2f, 0.3f, 1.0f}, {0.9f, 0.8f, 0.7f, 1.0f}}, {2, kBlue}};
    return drawing;
}

class ColoringPaletteTest : public testing::WidgetTest {
protected:
    ColoringPaletteTest() {
        SetScreen(1000, 600, 400.0f);
        platform::Container& app = engine().ApplicationContainer();
        // The logger and the localization are bound before the audio prefab is instantiated
        // through the same container, so they can already be resolved at that point.
        app.Bind<logger::TbLogger>().FromInstance(logs.logger);
        app.Bind<gamesframework::ILocalizationManager>().FromInstance(localization);
        gamesframework::GameFrameworkInstaller::RegisterDefaultPrefabs(engine().Prefabs(), "Location", "Audio", "Orientation");
        audio = &app.InstantiatePrefabForComponentForLife<gamesframework::AudioManager>("Audio");
        app.Bind<gamesframework::AudioManager>().FromInstance(*audio);

        engine().Prefabs().Register(kColoringToolViewPrefab, [](platform::GameObject& root) {
            BuildColoringToolView(root, {.highlight = testing::WhiteSprite(), .checkMark = testing::WhiteSprite(), .cellSize = 100.0f});
        });
        settings.cellSize = 100.0f;
        settings.spacing = 10.0f;
        settings.margin = 10.0f;
        // Both counts exceed the three colours of the drawing, so the palette has to reduce them
        // and the list fits its strip unless a test lowers the expanded count.
        settings.numBlocksCollapsed = 4.0f;
        settings.numBlocksExpanded = 8.0f;
        settings.blockFirstAnimationSpeed = 0.5f;
    }
    // A destructor's body runs before the members are destroyed, so the scene's objects go while
    // the logger, the localization and the settings they were given still exist.
    ~ColoringPaletteTest() override { engine().GetSceneManager().UnloadEverything(); }

    // Builds the palette, runs its first frame and then initialises it with the drawing.
    void Open() {
        // The settings are read here, when the palette is built, so a test that needs other values
        // must change them before it calls Open. A further call points palette at the newly built
        // one.
        LoadWidgets([this](platform::GameObject& canvas) {
            auto& sounds = canvas.AddComponent<gamesframework::AudioDataCollection>();
            sounds.Sounds = {{"color_complete", platform::AudioClip::Create("complete", 60000, 1, 1000)}};
            palette = &BuildColoringToolSelection(canvas, {.palette = {testing::WhiteSprite(), testing::WhiteSprite()}, .swatch = swatch},
                                                  settings);
        });
        Frame();
        // A fatal assertion returns from this function but not from the test that called it. It
        // keeps Init from being reached through a null pointer.
        ASSERT_NE(palette, nullptr);
        palette->Init(Drawing());
        Frame();
    }

    platform::RectTransform& Content() const { return *palette->_content; }
    // The content's direct children are the list slots, and the view is searched for from the slot
    // downwards. The index must be below the child count, as nothing here checks it.
    VoxelColoringToolView& Entry(size_t index) const {
        return *Content().GetChild(index).GetGameObject().GetComponentInChildren<VoxelColoringToolView>(true);
    }
    // Reads the highlight image rather than the current view, because the two can differ: a
    // finished entry can be current without being highlighted.
    bool Highlighted(size_t index) const { return Entry(index)._selectedImage->Enabled(); }
    ToolView* Current() const { return palette->CurrentSelectedToolView(); }
    bool CompleteSoundPlaying() const { return audio->SoundPlaying("color_complete"); }

    platform::testing::RecordingLogger logs;
    gamesframework::testing::NoLocalization localization;
    gamesframework::AudioManager* audio = nullptr;
    std::shared_ptr<platform::Sprite> swatch = testing::WhiteSprite();
    ToolSelectionSettings settings = ColoringToolSelectionSettings();
    VoxelColoringToolSelectionController* palette = nullptr;
};

// Position i gives the label i + 1 and the type 144 + i. The blue entry at position 2 therefore
// reads "3" and has type 146, although its Number field is 2.
TEST_F(ColoringPaletteTest, EntriesTakeTheirLabelsAndTypesFromTheirListPositions) {
    Open();
    ASSERT_EQ(Content().ChildCount(), 3u);
    const std::vector<std::string> names{"ColorOne", "ColorTwo", "ColorThree"};
    const std::vector<platform::Color> colors{kRed, kGreen, kBlue};
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        VoxelColoringToolView& entry = Entry(i);
        EXPECT_EQ(Content().GetChild(i).GetGameObject().Name(), names[i]);
        EXPECT_EQ(entry.GetGameObject().Name(), names[i]);
        EXPECT_EQ(entry.BlockType(), static_cast<BlockType>(144 + i));
        // The argument is the zero-based position in the list, not the Number field and not the
        // label that is shown.
        EXPECT_EQ(palette->GetBlockTypeByNumber(static_cast<int>(i)), entry.BlockType());
        EXPECT_EQ(entry.Number()->text, std::to_string(i + 1));
        EXPECT_EQ(entry.BlockImage()->sprite, swatch);
        EXPECT_EQ(entry.BlockImage()->color, colors[i]);
        // The check mark is present from the start but scaled to nothing, so finishing a colour
        // only has to grow it.
        EXPECT_EQ(entry.CheckImage()->GetTransform().LocalScale(), glm::vec3(0.0f));
        EXPECT_EQ(Highlighted(i), i == 0);
    }
    // The second entry's own text colours; the others keep white on black.
    EXPECT_EQ(Entry(1).Number()->color, (platform::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(Entry(1).Number()->GetGameObject().GetComponent<platform::Outline>()->effectColor, (platform::Color{0.9f, 0.8f, 0.7f, 1.0f}));
    EXPECT_EQ(Entry(2).Number()->color, (platform::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Entry(2).Number()->GetGameObject().GetComponent<platform::Outline>()->effectColor, (platform::Color{0.0f, 0.0f, 0.0f, 1.0f}));

    EXPECT_EQ(palette->GetSelectedBlockType(), BlockType::ColorOne);
    EXPECT_EQ(palette->ColorEnded(), std::vector<bool>(3, false));
    // Both visible counts are capped at the number of colours.
    EXPECT_FLOAT_EQ(palette->_numBlocksExpanded, 3.0f);
    EXPECT_FLOAT_EQ(palette->_numBlocksCollapsed, 3.0f);
}

// The finished entry must refuse the press completely: neither the current view nor the highlight
// may move.
TEST_F(ColoringPaletteTest, APressOnAFinishedSwatchKeepsTheChosenColour) {
    Open();
    palette->UpdateColorIconWithoutSound(1);
    TapOn(*Entry(1).GetGameObject().GetRectTransform());
    EXPECT_EQ(Current(), &Entry(0));
    EXPECT_TRUE(Highlighted(0));
    EXPECT_FALSE(Highlighted(1));

    // An open swatch does accept the same kind of tap, which shows that the refusal above was not
    // just a tap that missed.
    TapOn(*Entry(2).GetGameObject().GetRectTransform());
    EXPECT_EQ(palette->GetSelectedBlockType(), BlockType::ColorThree);
    EXPECT_FALSE(Highlighted(0));
}

// Three situations are told apart: a colour finished while others are open, a colour finished
// again, and the last open colour.
TEST_F(ColoringPaletteTest, TheCompleteSoundPlaysOnlyWhileAnotherColourIsOpenAndOnlyOnce) {
    Open();
    palette->UpdateColorIcon(1);
    EXPECT_TRUE(CompleteSoundPlaying());

    // The first sound has to be gone before the repeated call, or it would be mistaken for a
    // second one.
    audio->StopAllSounds(false);
    Frame();  // the manager forgets stopped sounds in its update
    ASSERT_FALSE(CompleteSoundPlaying());
    palette->UpdateColorIcon(1);  // already finished
    EXPECT_FALSE(CompleteSoundPlaying());

    // Colour 1 is already finished and colour 0 now follows silently, which leaves colour 2 as the
    // last open one. Finishing it sets its flag and grows its check mark but plays nothing.
    palette->UpdateColorIconWithoutSound(0);
    palette->UpdateColorIcon(2);  // the last open colour
    EXPECT_FALSE(CompleteSoundPlaying());
    EXPECT_EQ(palette->ColorEnded(), std::vector<bool>(3, true));
    EXPECT_EQ(palette->FindNextNotFinishedColor(), -1);
    Frame(8);
    EXPECT_EQ(Entry(2).CheckImage()->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(ColoringPaletteTest, FirstSelectionMovesOffAFinishedColour) {
    struct Case {
        const char* name;
        // Compared with the three entries, 8 means that the list fits and 2 means that it has to
        // slide.
        float numBlocksExpanded;
        std::vector<int> finished;
        int current;      // after the first selection and its slide
        int highlighted;  // -1: none
        std::vector<BlockType> fired;
    };
    const std::vector<Case> cases{
        // The list fits: the current entry moves without its selection event, or stays.
        {"fits, current finished", 8.0f, {0}, 1, 1, {}},
        {"fits, all finished", 8.0f, {0, 1, 2}, 0, 0, {}},
        // Longer than the strip: the slide selects the first open colour with its event; with none
        // open it slides to the greeting entry, whose finished colour refuses the selection.
        {"longer, two finished", 2.0f, {0, 1}, 2, 2, {BlockType::ColorThree}},
        {"longer, all finished", 2.0f, {0, 1, 2}, 0, -1, {BlockType::ColorOne}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Open, since the palette receives its settings while it is being built.
        settings.numBlocksExpanded = c.numBlocksExpanded;
        Open();
        std::vector<BlockType> fired;
        // The listeners are added after Open, so a selection made during initialisation is not
        // recorded and fired holds just what the first selection causes.
        for (size_t i = 0; i < 3; ++i) Entry(i).OnToolSelected.AddListener([&](ToolView& view) { fired.push_back(view.BlockType()); });
        for (int index : c.finished) palette->UpdateColorIconWithoutSound(index);
        palette->FirstBlockSetup();
        Frame(20);
        EXPECT_EQ(Current(), &Entry(static_cast<size_t>(c.current)));
        // With -1 as the expected index the comparison is false for all three entries, so none may
        // be highlighted. In that last case the event of entry 0 is still expected, although the
        // entry refuses the highlight.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Highlighted(static_cast<size_t>(i)), i == c.highlighted) << i;
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(ColoringPaletteTest, TheFinishAnimationEndsOnItsFinalValuesAndEnableAllColorsUndoesIt) {
    // The short frame samples the fade midway, while the one-second frame is longer than the whole
    // fade and would overshoot if the last step were not held to the final value.
    for (float frame : {0.125f, 1.0f}) {
        SCOPED_TRACE(frame);
        dt = frame;
        Open();
        palette->UpdateColorIconWithoutSound(1);
        Frame();
        if (frame < 1.0f) {  // part way: 0.125 of the 0.35 s fades
            EXPECT_GT(Entry(1).BlockImage()->color.a, 0.5f);
            EXPECT_GT(Entry(1).Number()->color.a, 0.0f);
        }
        Frame(10);
        VoxelColoringToolView& entry = Entry(1);
        EXPECT_FLOAT_EQ(entry.BlockImage()->color.a, 0.5f);
        // The green channel must stay at full strength, which shows that the fade touches the
        // alpha and not the colour.
        EXPECT_FLOAT_EQ(entry.BlockImage()->color.g, 1.0f);
        EXPECT_FLOAT_EQ(entry.Number()->color.a, 0.0f);
        EXPECT_FALSE(entry.Number()->GetGameObject().ActiveSelf());
        EXPECT_EQ(entry.CheckImage()->GetTransform().LocalScale(), glm::vec3(1.0f));

        // No frame runs between this call and the checks, so the undo has to apply its values
        // directly instead of animating back to them.
        palette->EnableAllColors();
        EXPECT_EQ(palette->ColorEnded(), std::vector<bool>(3, false));
        EXPECT_FLOAT_EQ(entry.BlockImage()->color.a, 1.0f);
        EXPECT_FLOAT_EQ(entry.Number()->color.a, 1.0f);
        EXPECT_TRUE(entry.Number()->GetGameObject().ActiveSelf());
        EXPECT_EQ(entry.CheckImage()->GetTransform().LocalScale(), glm::vec3(0.0f));
    }
}

TEST_F(ColoringPaletteTest, TheCheckMarkPopsTo1Point1In0Point35SecondsAndSettlesIn0Point15) {
    // With steps of 0.05 s the 0.35 s phases take 7 steps and the 0.15 s phase takes 3. The 20
    // frames below cover one second, enough for all 17 steps.
    dt = 0.05f;
    Open();
    palette->UpdateColorIconWithoutSound(0);
    std::vector<float> scales;
    for (int i = 0; i < 20; ++i) {
        Frame();
        scales.push_back(Entry(0).CheckImage()->GetTransform().LocalScale().x);
    }
    const auto peak = std::max_element(scales.begin(), scales.end());
    EXPECT_FLOAT_EQ(*peak, 1.1f);
    EXPECT_FLOAT_EQ(scales.back(), 1.0f);
    // The number fades for 0.35 s (7 steps, the first at the call) and the mark grows for 0.35 s from
    // the frame the fade ends in, then settles in 0.15 s (3 steps).
    const auto grown = static_cast<int>(peak - scales.begin());
    // Searching for exactly 1.0 cannot stop during the growth, whose steps are multiples of 1.1 /
    // 7: the sixth is about 0.943 and the seventh is 1.1. The first match is thus the end of the
    // settling.
    const auto settled = static_cast<int>(std::find(scales.begin(), scales.end(), 1.0f) - scales.begin());
    EXPECT_NEAR(grown, 12, 1);
    EXPECT_NEAR(settled - grown, 3, 1);
    // The seventh growth step lies at index grown, so the first lies six earlier. A linear rise
    // gives 1.1 / 7 there, about 0.157.
    EXPECT_FLOAT_EQ(scales[static_cast<size_t>(grown) - 6], 1.1f / 7.0f) << "the first step of the growth";
}

// Index 3 is one past the last entry and -1 is one before the first, so both ends of the range are
// tried.
TEST_F(ColoringPaletteTest, FinishOperationsOutsideTheEntriesAreLoggedAndIgnored) {
    Open();
    palette->UpdateColorIcon(3);
    palette->GoToColorType(-1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "UpdateColorIcon: no entry 3 among 3"));
    EXPECT_EQ(Current(), &Entry(0));
    EXPECT_EQ(palette->ColorEnded(), std::vector<bool>(3, false));
}

}  // namespace
}  // namespace games::voxel
