#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "logger/FallbackLog.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace gamesframework {

class IRecycleVerticalListViewDelegate;

// A long vertical list in a scroll view that builds only the rows that fit in the view, plus one.
// It sits on the scroll view's object; its own rectangle is the visible area. The delegate gives the
// row count, the row template, the gap and each row's content. Row i spans i * (h + d) to
// i * (h + d) + h below the content's top (h: the template's height, d: the gap), stretched across the
// content's width. Rows scrolled out of view go back to a pool of inactive copies and are refilled
// for the rows that come into view by UpdateViewableCells, which the scene binds to the scroll view's
// change event. Optional pull-to-refresh: pulling the content down fades in (and turns) the refresh
// picture and, past TopOffsetForRefreshing, raises OnRefresh once until the content is back at rest.
class RecycleVerticalListView : public platform::UIBehaviour {
public:
    // A visible row: its object and its row index.
    struct ViwedCellHelper {
        platform::Ref<platform::GameObject> cell;
        int index = 0;
    };

    // Default settings: the scroll view's content.
    platform::Ref<platform::RectTransform> ContentRecTransform;
    // Scroll settings: when false, vertical scrolling is switched off if all rows fit.
    bool AlwaysScroll = true;
    // Delegate: the component implementing IRecycleVerticalListViewDelegate.
    platform::Ref<platform::Component> component;
    // Refresh settings (not required).
    bool userefresh = false;
    bool RotateRefreshImage = false;
    float TopOffsetForRefreshing = 50.0f;
    platform::Ref<platform::Image> refreshImage;
    platform::Event<> OnRefresh;
    bool refreshLock = false;  // a refresh is pending or the list was just built

    void Construct(logger::TbLogger& logger);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Rebuilds the whole list at the end of this frame and calls onFinished (may be empty) a frame
    // later; a negative row count stops the build without calling back.
    void UpdateList(std::function<void()> onFinished = {});
    // Parks the rows that left the visible range and fills the rows that entered it (pos is not used).
    void UpdateViewableCells(glm::vec2 pos);
    // Moves the content to local position (0, C / n * (index + 1) - C / 2, 0), C being the content's
    // height and n the row count.
    void CenterInIndex(int index);
    // The scroll view's vertical normalized position, clamped to 0..1.
    float GetScrollNormalizedPosition() const;
    // The view's height over the height all rows need.
    float GetViewPortNormalizedSize() const;
    // Throws GamesFrameworkException unless the anchors are exactly (0, 1) and (1, 1).
    static void TestForRectAnchorPositions(const platform::RectTransform& rt);

    const std::vector<ViwedCellHelper>& UsedCells() const { return usedCells_; }
    size_t UnusedCellCount() const { return unusedCells_.size(); }

private:
    platform::Routine InitializeList(std::function<void()> onFinished);
    void ClearCells();
    // Makes the first pooled copy and reads the template's anchors and height from it.
    void ValidateCellPrefab();
    float GetCellHeightFromPrefab(const platform::RectTransform& copy) const;
    std::pair<int, int> GetIndexRangeOfViwableCells() const;  // start, length
    void CreateList();
    void SetContentRectHeight(float neededHeight);
    platform::GameObject* GetReusabelCell();
    void SetListItemRectPosByIndex(platform::RectTransform& listItem, int index) const;
    bool IsCellInViewPort(int index) const;
    // Takes a pooled copy for the row, fills it through the delegate and places it.
    void ShowCell(int index);
    // A new inactive copy of the template under the content, queued; null (logged) when none can be made.
    platform::GameObject* MakeUnusedCell();
    void SetRefreshImageAlpha(float alpha);
    IRecycleVerticalListViewDelegate* Delegate() const;
    float ViewHeight() const;
    float RowPitch() const { return cellPrefabHeight_ + distanceBetweenElements_; }

    std::string cellPrefab_;
    float cellPrefabHeight_ = 0.0f;
    float distanceBetweenElements_ = 10.0f;
    int listLength_ = 0;
    IRecycleVerticalListViewDelegate* listViewDelegate_ = nullptr;  // valid while delegateOwner_ lives
    platform::Ref<platform::Component> delegateOwner_;
    float numberOfCellsInViewPort_ = 0.0f;
    float totalNumberOfCells_ = 0.0f;
    platform::Ref<platform::ScrollRect> scrollRect_;
    float scrollRectNeededHeight_ = 0.0f;
    std::vector<platform::Ref<platform::GameObject>> unusedCells_;  // first in, first out
    std::vector<ViwedCellHelper> usedCells_;
    logger::FallbackLog log_;
};

}  // namespace gamesframework
