/*
 * Runs RecycleVerticalListView in a scene, frame by frame, and checks which rows it shows, how it
 * reuses their objects, and its pull-to-refresh, rebuilds and error logs. Fixture fields such as
 * rowCount are read when Load builds the scene; afterwards a test changes the example delegate and
 * calls UpdateList. Moving the content makes the scroll view raise its change event on a later
 * frame, and that event calls UpdateViewableCells, so a Step comes between a move and its check.
 * Rows sit 100 apart, 90 high with a gap of 10, and the expected positions and counts build on
 * that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "gamesframework/lists/RecycleVerticalListView.h"
#include "gamesframework/lists/RecycleVerticalListViewExampleController.h"
#include "gamesframework/utilities/GamesFrameworkException.h"
#include "logger/TbLogger.h"
#include "platform/di/Container.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace gamesframework::testing {
namespace {

using logger::Level;
using platform::GameObject;
using platform::RectTransform;

constexpr const char* kRow = "ListRow";

// A list over a 300 x 450 scroll view on a canvas, fed by the example delegate with rows of the
// prefab `row` (90 high, stretched across the top, a label below), in a scene whose container has
// the logger. The scroll view's change event drives the recycling, as a scene would bind it.
class RecycleVerticalListViewTest : public platform::testing::EngineTest {
protected:
    RecycleVerticalListViewTest() { SetUpEngine(); }
    // Unloads while the members are still alive: the scene's refresh listener writes to refreshes,
    // and its container refers to the logger held by recording.
    ~RecycleVerticalListViewTest() override { engine().GetSceneManager().UnloadEverything(); }

    // Registers the rows and the scene with the current engine. The short-list test calls it again
    // after RestartEngine, because a new engine needs its own registrations.
    void SetUpEngine() {
        engine().Device().screenWidth = 800;
        engine().Device().screenHeight = 600;
        engine().Prefabs().Register(kRow, [](GameObject& root) { MakeRow(root, {0, 1}, {1, 1}); });
        engine().Prefabs().Register("CentredRow", [](GameObject& root) { MakeRow(root, {0.5f, 0.5f}, {0.5f, 0.5f}); });
        engine().Scenes().Register("List", [this](platform::SceneBuilder& builder) { BuildList(builder); });
    }

    static void MakeRow(GameObject& root, glm::vec2 anchorMin, glm::vec2 anchorMax) {
        root.AddComponent<platform::Image>();
        RectTransform& rect = *root.GetRectTransform();
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        // With the anchors of kRow the zero means as wide as the parent; with the single-point
        // anchors of CentredRow it means a width of 0. The height is 90 for both.
        rect.SetSizeDelta({0, 90});
        root.AddChild("Label").AddComponent<platform::Text>();
    }

    void BuildList(platform::SceneBuilder& builder) {
        GameObject& canvas = builder.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        GameObject& view = canvas.AddChild("List");
        view.AddRectTransform().SetSizeDelta({300, 450});
        platform::ScrollRect& scroll = view.AddComponent<platform::ScrollRect>();
        scroll.horizontal = false;
        RectTransform& content = view.AddChild("Content").AddRectTransform();
        scroll.content = &content;
        auto& rows = view.AddComponent<RecycleVerticalListViewExampleController>();
        rows.size = rowCount;
        rows.cellPrefab = rowPrefab;
        RecycleVerticalListView& list = view.AddComponent<RecycleVerticalListView>();
        list.ContentRecTransform = &content;
        // The example is on the object either way; leaving component unset is what makes a list
        // without a delegate.
        if (withDelegate) list.component = &rows;
        list.AlwaysScroll = alwaysScroll;
        platform::Image& picture = view.AddChild("RefreshPicture").AddComponent<platform::Image>();
        list.userefresh = true;
        list.RotateRefreshImage = true;
        list.refreshImage = &picture;
        list.OnRefresh.AddListener([this] { ++refreshes; });
        scroll.OnValueChanged().AddListener([&list](glm::vec2 position) { list.UpdateViewableCells(position); });
        // The locals hide the members of the same name, so this-> is needed to store them.
        this->list = &list;
        this->example = &rows;
        this->scroll = &scroll;
        this->content = &content;
        this->picture = &picture;
    }

    // Loads the scene and runs its first two frames: wake, then Start and the build at its end.
    void Load() {
        platform::SceneLoadParameters parameters;
        parameters.extraBindings = [this](platform::Container& container) {
            container.Bind<logger::TbLogger>().FromInstance(recording.logger);
        };
        engine().GetSceneManager().LoadSceneAsync("List", std::move(parameters));
        Step(2);
        // A failed assertion leaves Load but not the test that called it.
        ASSERT_TRUE(list) << "the scene did not load";
        // Taken after the build, as PlaceContentTop adds its offset to this position.
        restingContent = content->AnchoredPosition();
    }

    // The indexes of the shown rows, in ascending order.
    std::vector<int> ShownRows() const {
        std::vector<int> rows;
        for (const auto& used : list->UsedCells()) rows.push_back(used.index);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    GameObject* Row(int index) const {
        for (const auto& used : list->UsedCells()) {
            if (used.index == index) return used.cell.Get();
        }
        return nullptr;
    }
    // The row's label; "<no row>" for none.
    static std::string Label(const GameObject* row) { return row ? row->GetComponentInChildren<platform::Text>()->text : "<no row>"; }
    // Moves the content so that its top edge sits `top` above the view's top (negative: pulled down).
    void PlaceContentTop(float top) { content->SetAnchoredPosition(restingContent + glm::vec2(0, top)); }
    size_t ErrorCount(const std::string& message) const {
        size_t count = 0;
        for (const auto& entry : recording.destination->Entries()) count += entry.level == Level::Error && entry.msg == message;
        return count;
    }

    platform::testing::RecordingLogger recording;
    // BuildList reads these four, so a change takes effect from the next Load on.
    int rowCount = 140;
    std::string rowPrefab = kRow;
    bool withDelegate = true;
    bool alwaysScroll = true;
    int refreshes = 0;
    platform::Ref<RecycleVerticalListView> list;
    platform::Ref<RecycleVerticalListViewExampleController> example;
    platform::Ref<platform::ScrollRect> scroll;
    platform::Ref<RectTransform> content;
    platform::Ref<platform::Image> picture;
    glm::vec2 restingContent{0.0f};  // the content's anchored position at the top, as built
};

TEST_F(RecycleVerticalListViewTest, ALongListBuildsOnlyTheVisibleRowsPlusOneSpare) {
    Load();
    // 140 rows of 100, less the gap after the last one: 140 * 100 - 10.
    EXPECT_FLOAT_EQ(content->GetRect().height, 13990.0f);
    // The view ends at 450: row 4 starts at 400 and is partly in view, row 5 starts at 500 and is
    // not. Those five plus the spare make the pool of 6.
    EXPECT_EQ(content->GetGameObject().GetTransform().ChildCount(), 6u) << "a pool of 6 copies";
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->UnusedCellCount(), 1u);
    GameObject& third = *Row(2);
    EXPECT_EQ(third.Name(), kRow);
    // Labels count from 1, so index 2 reads 3. Its top is 2 * 100 below the content's top and its
    // bottom 90 lower.
    EXPECT_EQ(Label(&third), "3");
    const RectTransform& rect = *third.GetRectTransform();
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(0, -200));
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(0, -290));
    EXPECT_FLOAT_EQ(rect.GetRect().width, 300.0f) << "rows stretch across the content";
    EXPECT_TRUE(scroll->vertical);
    EXPECT_EQ(content->OffsetMax(), glm::vec2(0, 0)) << "scrolled to the top";
    EXPECT_FALSE(recording.destination->Any(Level::Error));
}

TEST_F(RecycleVerticalListViewTest, ScrollingByOneRowRecyclesTheRowThatLeftTheTopIntoTheOneEnteringAtTheBottom) {
    Load();
    Step();  // the scroll view reports its first position: the spare shows row 5 (the range's end is inclusive)
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    GameObject* first = Row(0);
    ASSERT_NE(first, nullptr);

    PlaceContentTop(100);  // one row height up
    Step();
    // The view now covers 100 to 550, which is rows 1 to 5, and the inclusive end adds row 6. The
    // pool is fully used, so row 6 needs the object row 0 gave up.
    EXPECT_EQ(ShownRows(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Row(6), first) << "row 0's object came back as row 6";
    EXPECT_EQ(Label(first), "7");
    EXPECT_EQ(first->GetRectTransform()->OffsetMax(), glm::vec2(0, -600));
    EXPECT_EQ(content->GetGameObject().GetTransform().ChildCount(), 6u) << "no new copies";

    // The top is at 13540, so the first row is 135. The inclusive end would be row 140, which does
    // not exist, so the spare stays unused.
    PlaceContentTop(13990 - 450);  // the very end
    Step();
    EXPECT_EQ(ShownRows(), (std::vector<int>{135, 136, 137, 138, 139}));
    EXPECT_EQ(list->UnusedCellCount(), 1u);
    EXPECT_EQ(Label(Row(139)), "140");
}

// alwaysScroll is the input, verticalAfter whether the scroll view may still move vertically once
// the list is built.
struct ShortListCase {
    bool alwaysScroll;
    bool verticalAfter;
};

TEST_F(RecycleVerticalListViewTest, AShortListFillsTheViewAndStopsScrollingOnlyWhenAlwaysScrollIsOff) {
    for (const ShortListCase c : {ShortListCase{false, false}, ShortListCase{true, true}}) {
        RestartEngine();
        SetUpEngine();
        rowCount = 3;
        alwaysScroll = c.alwaysScroll;
        Load();
        EXPECT_FLOAT_EQ(content->GetRect().height, 450.0f) << "the view's height, not 3 * 100 - 10";
        EXPECT_EQ(content->GetGameObject().GetTransform().ChildCount(), 4u);
        EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(scroll->vertical, c.verticalAfter) << "AlwaysScroll " << c.alwaysScroll;
        // These frames let the scroll view report its position; with the spare free, an unclipped
        // end would show a row 3.
        Step(2);
        EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2})) << "no row past the end";
    }
}

TEST_F(RecycleVerticalListViewTest, PullToRefreshFadesAndTurnsThePictureThenRaisesOnRefreshOncePerPull) {
    Load();
    Step();  // the content at rest re-arms the refresh (a fresh build is locked)
    EXPECT_FALSE(list->refreshLock);

    PlaceContentTop(-49);
    Step();
    // Alpha is the pull divided by 50: 49 / 50 = 0.98. The turn is the same share of a full
    // circle, -0.98 * 360 = -352.8 degrees.
    EXPECT_NEAR(picture->color.a, 0.98f, 1e-5f);
    const glm::quat turned = glm::angleAxis(glm::radians(-352.8f), glm::vec3(0, 0, 1));
    // A quaternion and its negative are the same turn, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(picture->GetTransform().LocalRotation(), turned)), 1.0f, 1e-5f);
    EXPECT_EQ(refreshes, 0);

    // A pull of exactly 50 is enough. From then on the picture stays opaque: the -10 below would
    // give 0.2 if alpha still followed the pull.
    PlaceContentTop(-50);
    Step();
    EXPECT_EQ(refreshes, 1);
    EXPECT_FLOAT_EQ(picture->color.a, 1.0f);
    for (float held : {-60.0f, -50.0f, -10.0f}) {  // still pulled: nothing more
        PlaceContentTop(held);
        Step();
    }
    EXPECT_EQ(refreshes, 1);
    EXPECT_FLOAT_EQ(picture->color.a, 1.0f);

    PlaceContentTop(0);
    Step();
    PlaceContentTop(-50);
    Step();
    EXPECT_EQ(refreshes, 2) << "back at exactly 0 re-arms it";
}

TEST_F(RecycleVerticalListViewTest, UpdateListRebuildsAtTheEndOfTheFrameAndCallsBackAFrameLater) {
    Load();
    example->size = 3;
    int finished = 0;
    list->UpdateList([&] { ++finished; });
    Step();
    EXPECT_EQ(content->GetGameObject().GetTransform().ChildCount(), 4u) << "the 6 old copies are gone";
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(finished, 0);
    // A rebuild locks pull-to-refresh again until the content is reported at rest.
    EXPECT_TRUE(list->refreshLock);
    Step();
    EXPECT_EQ(finished, 1);
    Step(3);
    EXPECT_EQ(finished, 1);
}

// A refused count still removes the old rows, so the list ends empty instead of showing stale
// ones. The callback passed with that update is dropped, not kept for the next.
TEST_F(RecycleVerticalListViewTest, ANegativeRowCountClearsTheListLogsAndNeverCallsBack) {
    Load();
    example->size = -1;
    bool finished = false;
    list->UpdateList([&] { finished = true; });
    Step(3);
    EXPECT_EQ(content->GetGameObject().GetTransform().ChildCount(), 0u);
    EXPECT_TRUE(list->UsedCells().empty());
    EXPECT_EQ(ErrorCount("List length can not be less than 0!"), 1u);
    EXPECT_FALSE(finished);

    example->size = 2;  // still usable
    list->UpdateList([&] { finished = true; });
    Step(2);
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(finished);
}

TEST_F(RecycleVerticalListViewTest, WithoutADelegateItLogsOnceAndBuildsNothing) {
    withDelegate = false;
    Load();
    EXPECT_EQ(ErrorCount("VerticalListView must have a delegate to work!"), 1u);
    EXPECT_TRUE(recording.destination->LoggedExactly(Level::Warning, "No Cell Prefab set."));
    EXPECT_EQ(content->GetGameObject().GetTransform().ChildCount(), 0u);
    Step(3);
    list->UpdateViewableCells({0, 0});
    EXPECT_TRUE(list->UsedCells().empty());
}

TEST_F(RecycleVerticalListViewTest, BadTemplatesAreReportedAndTheListStaysUsable) {
    rowPrefab = "CentredRow";
    Load();
    // Wrong anchors are reported but do not stop the build, whereas a template that cannot be
    // found leaves the list empty, the earlier rows included.
    EXPECT_EQ(ErrorCount("CellPrefab Anchors must be Stretch Top!"), 1u);
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 2, 3, 4})) << "built anyway";

    example->cellPrefab = "NoSuchRow";
    list->UpdateList();
    Step(2);
    EXPECT_TRUE(recording.destination->Logged(Level::Error, "NoSuchRow"));
    EXPECT_TRUE(recording.destination->LoggedExactly(Level::Warning, "No Cell Prefab set."));
    EXPECT_EQ(content->GetGameObject().GetTransform().ChildCount(), 0u);
}

TEST_F(RecycleVerticalListViewTest, CenterInIndexPlacesTheContentByItsHeightAndTheRowCount) {
    Load();
    // Starts from a position with no zero in it, so that the reset of x and z shows.
    content->SetLocalPosition({12, 34, 5});
    list->CenterInIndex(9);
    EXPECT_EQ(content->LocalPosition().x, 0.0f);
    // The step is the content's height per row, 13990 / 140 = 99.93, not the spacing of 100. Index
    // 9 gives ten such steps, 999.29, less half the height, 6995: about -5995.71.
    EXPECT_NEAR(content->LocalPosition().y, 13990.0f / 140.0f * 10.0f - 13990.0f * 0.5f, 1e-2f);
    EXPECT_EQ(content->LocalPosition().z, 0.0f);
    EXPECT_NEAR(list->GetViewPortNormalizedSize(), 450.0f / 13990.0f, 1e-6f);
}

TEST_F(RecycleVerticalListViewTest, TestForRectAnchorPositionsThrowsUnlessStretchTop) {
    GameObject& object = GameObject::Create("item");
    RectTransform& rect = object.AddRectTransform();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    EXPECT_NO_THROW(RecycleVerticalListView::TestForRectAnchorPositions(rect));
    // An anchor off by 0.001 is already refused, so a nearly stretched item does not pass.
    rect.SetAnchorMin({0, 0.999f});
    try {
        RecycleVerticalListView::TestForRectAnchorPositions(rect);
        ADD_FAILURE() << "no exception";
    } catch (const GamesFrameworkException& error) {
        EXPECT_STREQ(error.what(), "All ListItems inside an ListView must have anchor position as Stretch-Top!");
    }
}

}  // namespace
}  // namespace gamesframework::testing
