/*
 * Shows a long vertical list with only enough row objects to cover the view, plus one. A build
 * runs as a coroutine: it clears the old rows, asks the delegate for the row count, template and
 * gap, measures the template, sizes the content and shows the first rows. As the list scrolls,
 * UpdateViewableCells moves rows that left the view from usedCells_ to unusedCells_ and fills them
 * again for the rows that came in. The per-frame Update handles only pull-to-refresh, with
 * refreshLock limiting each pull to one refresh.
 */
#include "gamesframework/lists/RecycleVerticalListView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "gamesframework/lists/IRecycleVerticalListViewDelegate.h"
#include "gamesframework/utilities/GamesFrameworkException.h"
#include "logger/TbLogger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace gamesframework {
namespace {

constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};

// Compares squared distances, so 1e-10 allows each anchor to be off by 0.00001.
bool IsStretchTop(const platform::RectTransform& rect) {
    const glm::vec2 toMin = rect.AnchorMin() - kTopLeft;
    const glm::vec2 toMax = rect.AnchorMax() - kTopRight;
    return glm::dot(toMin, toMin) <= 1e-10f && glm::dot(toMax, toMax) <= 1e-10f;
}

// A whole number of rows as an int, kept within 0..limit (also for values that are not finite).
int RowCount(float rows, int limit) {
    // NaN and minus infinity give 0, plus infinity gives the limit. The clamp below has to come
    // before the cast, because converting a float that does not fit into an int is undefined.
    if (!std::isfinite(rows)) return rows > 0.0f ? limit : 0;
    return static_cast<int>(std::clamp(rows, 0.0f, static_cast<float>(limit)));
}

}  // namespace

void RecycleVerticalListView::Construct(logger::TbLogger& logger) { log_.Bind(logger); }

void RecycleVerticalListView::Awake() {
    if (platform::Component* target = component.Get()) {
        listViewDelegate_ = dynamic_cast<IRecycleVerticalListViewDelegate*>(target);
        if (listViewDelegate_) {
            // Kept beside the interface pointer so that Delegate() can tell whether the component
            // still exists.
            delegateOwner_ = target;
        } else {
            log_.Error("[RecycleVerticalListView] The delegate component on '" + target->GetGameObject().Name() +
                       "' does not implement IRecycleVerticalListViewDelegate");
        }
    } else {
        log_.Error("VerticalListView must have a delegate to work!");
    }
    scrollRect_ = GetComponent<platform::ScrollRect>();
    if (!scrollRect_) log_.Error("[RecycleVerticalListView] '" + GetGameObject().Name() + "' has no ScrollRect; the list cannot scroll");
}

void RecycleVerticalListView::Start() { StartCoroutine(InitializeList({})); }

void RecycleVerticalListView::Update() {
    if (!userefresh) return;
    const platform::RectTransform* content = ContentRecTransform.Get();
    if (!content) return;
    // The offset is negative in y while the content is pulled down below its resting place at the
    // top.
    const glm::vec2 top = content->OffsetMax();
    const float pulled = glm::length(top);
    if (!refreshLock && top.y < 0.0f) {
        // A threshold of 0 or less ends in this branch at once, so the division below never sees a
        // zero.
        if (pulled >= TopOffsetForRefreshing) {
            SetRefreshImageAlpha(1.0f);
            refreshLock = true;
            OnRefresh.Invoke();
            return;
        }
        // With a threshold of 100, a straight pull of 50 gives a progress of 0.5: the image is
        // half opaque and, if it rotates, turned by -180.
        const float progress = pulled / TopOffsetForRefreshing;
        SetRefreshImageAlpha(progress);
        platform::Image* image = refreshImage.Get();
        if (RotateRefreshImage && image) {
            platform::Transform& turned = image->GetTransform();
            // Rotate adds to the present rotation, so the image goes back to identity first.
            // Otherwise the angle would pile up from frame to frame instead of following the pull.
            turned.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            turned.Rotate(glm::vec3(0.0f, 0.0f, progress * -360.0f));
        }
    } else if (pulled == 0.0f) {
        refreshLock = false;  // back at rest: the next pull may refresh again
    }
}

// The rebuild finishes in a later frame, so code that needs the new rows belongs in onFinished.
// The callback is not run when the object is inactive, the content is missing or the delegate
// reports a negative count.
void RecycleVerticalListView::UpdateList(std::function<void()> onFinished) {
    if (!IsActiveAndEnabled()) {
        log_.Error("[RecycleVerticalListView] UpdateList: '" + GetGameObject().Name() +
                   "' is inactive or disabled; the list was not rebuilt");
        return;
    }
    StartCoroutine(InitializeList(std::move(onFinished)));
}

// Rows that left the range are released before new ones are shown, because the pool holds just one
// row object more than fits the view. In the opposite order ShowCell could find no free object.
void RecycleVerticalListView::UpdateViewableCells(glm::vec2 /*pos*/) {
    if (!ContentRecTransform || cellPrefab_.empty() || !(RowPitch() > 0.0f)) return;  // nothing built
    const auto [start, length] = GetIndexRangeOfViwableCells();
    const int end = start + length;
    for (size_t i = 0; i < usedCells_.size();) {
        const ViwedCellHelper& used = usedCells_[i];
        // The end is included, since a view that starts partway through a row touches one row more
        // than its height alone would need.
        if (used.index >= start && used.index <= end) {
            ++i;
            continue;
        }
        if (platform::GameObject* cell = used.cell.Get()) {
            cell->SetActive(false);
            unusedCells_.emplace_back(cell);
        }
        // The index is not advanced, as the next entry has moved into this slot. The reference
        // named used must not be read after the erase.
        usedCells_.erase(usedCells_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (int row = start; row <= end && row < listLength_; ++row) {
        // A row that is already shown keeps its object and is not populated again.
        if (row < 0 || IsCellInViewPort(row)) continue;
        ShowCell(row);
    }
}

void RecycleVerticalListView::CenterInIndex(int index) {
    platform::RectTransform* content = ContentRecTransform.Get();
    if (!content) {
        log_.Error("[RecycleVerticalListView] CenterInIndex: ContentRecTransform is not set");
        return;
    }
    if (listLength_ <= 0) {
        log_.Warning("[RecycleVerticalListView] CenterInIndex: the list has no rows to centre on");
        return;
    }
    const float height = content->GetRect().height;
    // With a content height of 1000 and 10 rows, index 4 gives 100 * 5 - 500 = 0 and index 9 gives
    // 500.
    const float y = height / static_cast<float>(listLength_) * static_cast<float>(index + 1) - height * 0.5f;
    content->SetLocalPosition(glm::vec3(0.0f, y, 0.0f));
}

float RecycleVerticalListView::GetScrollNormalizedPosition() const {
    const platform::ScrollRect* scroll = scrollRect_.Get();
    // An elastic scroll can run past its ends, so the position is held within 0..1.
    return scroll ? std::clamp(scroll->VerticalNormalizedPosition(), 0.0f, 1.0f) : 0.0f;
}

float RecycleVerticalListView::GetViewPortNormalizedSize() const {
    if (!(scrollRectNeededHeight_ > 0.0f)) return 1.0f;  // no rows: the view shows everything
    // The ratio is not capped at 1: a view of 500 gives 0.5 over a needed height of 1000, and 2
    // over one of 250.
    return ViewHeight() / scrollRectNeededHeight_;
}

// Compares exactly and throws, while the check on the cell prefab allows a small tolerance and
// only logs.
void RecycleVerticalListView::TestForRectAnchorPositions(const platform::RectTransform& rt) {
    if (rt.AnchorMin() != kTopLeft || rt.AnchorMax() != kTopRight) {
        throw GamesFrameworkException("All ListItems inside an ListView must have anchor position as Stretch-Top!");
    }
}

// The callback is taken by value so that it lives in the coroutine's frame across the waits. A
// reference could dangle by the time it is called.
platform::Routine RecycleVerticalListView::InitializeList(std::function<void()> onFinished) {
    co_await platform::WaitForEndOfFrame{};
    // The old rows go before anything is checked, so a build that fails below leaves an empty list
    // rather than stale rows.
    ClearCells();
    platform::RectTransform* content = ContentRecTransform.Get();
    if (!content) {
        log_.Error("[RecycleVerticalListView] ContentRecTransform is not set; no rows were built");
        co_return;
    }
    content->GetGameObject().SetActive(true);
    if (IRecycleVerticalListViewDelegate* source = Delegate()) {
        const int count = source->GetNumOfCells();
        if (count < 0) {
            listLength_ = 0;
            log_.Error("List length can not be less than 0!");
            co_return;
        }
        listLength_ = count;
        cellPrefab_ = source->GetCellPrefab();
        // Has to run before the needed height is worked out, because it measures the row height
        // that the pitch depends on.
        ValidateCellPrefab();
        distanceBetweenElements_ = source->GetCellDistance();
    }
    // The last row has no gap after it: 3 rows of 100 with a gap of 10 need 110 * 3 - 10 = 320.
    scrollRectNeededHeight_ = RowPitch() * static_cast<float>(listLength_) - distanceBetweenElements_;
    CreateList();
    // Starts locked, so a new list cannot ask for a refresh until Update has seen the content at
    // rest.
    refreshLock = true;
    co_await platform::NextFrame{};
    if (onFinished) onFinished();
}

void RecycleVerticalListView::ClearCells() {
    for (const ViwedCellHelper& used : usedCells_) {
        if (platform::GameObject* cell = used.cell.Get()) platform::Object::Destroy(cell);
    }
    usedCells_.clear();
    for (const platform::Ref<platform::GameObject>& unused : unusedCells_) {
        if (platform::GameObject* cell = unused.Get()) platform::Object::Destroy(cell);
    }
    unusedCells_.clear();
}

// Makes one real copy of the template to measure it. A good copy stays in unusedCells_ and counts
// towards the pool that CreateList fills, while a bad template clears cellPrefab_, which makes
// CreateList stop early.
void RecycleVerticalListView::ValidateCellPrefab() {
    if (cellPrefab_.empty()) return;  // CreateList reports it
    platform::GameObject* copy = MakeUnusedCell();
    if (!copy) {
        cellPrefab_.clear();
        return;
    }
    const platform::RectTransform* rect = copy->GetRectTransform();
    if (!rect) {
        log_.Error("[RecycleVerticalListView] The cell prefab '" + cellPrefab_ + "' is not a UI object (it has no RectTransform)");
        platform::Object::Destroy(copy);
        // MakeUnusedCell has just appended this copy, so the last entry is the one to drop.
        unusedCells_.pop_back();
        cellPrefab_.clear();
        return;
    }
    // The build goes on after this error, since SetListItemRectPosByIndex sets the anchors of each
    // shown row itself.
    if (!IsStretchTop(*rect)) log_.Error("CellPrefab Anchors must be Stretch Top!");
    cellPrefabHeight_ = GetCellHeightFromPrefab(*rect);
}

float RecycleVerticalListView::GetCellHeightFromPrefab(const platform::RectTransform& copy) const {
    // This equals the height only while both anchors share the same y: offsets of 0 and -100 give
    // 100.
    return copy.OffsetMax().y - copy.OffsetMin().y;
}

// The caller must make sure that the content exists and the pitch is above 0. With a pitch of 110,
// a view of 500, an offset of 250 and 20 rows, the start is 2 and the length 5, so the caller
// shows rows 2 to 7. Near the end the length shrinks: from start 16 it is 4, not 5. A list pulled
// down has a negative offset, which RowCount turns into start 0.
std::pair<int, int> RecycleVerticalListView::GetIndexRangeOfViwableCells() const {
    const float pitch = RowPitch();
    // The content's top offset grows as the list scrolls up.
    const int start = RowCount(std::floor(ContentRecTransform->OffsetMax().y / pitch), listLength_);
    const int count = RowCount(std::ceil(ViewHeight() / pitch), listLength_ + 1);
    const int length = start + count < listLength_ ? count : listLength_ - start;
    return {start, length};
}

void RecycleVerticalListView::CreateList() {
    if (cellPrefab_.empty()) {
        log_.Warning("No Cell Prefab set.");
        return;
    }
    const float pitch = RowPitch();
    // Written as a negated comparison so that NaN is refused as well.
    if (!(pitch > 0.0f) || !std::isfinite(pitch)) {
        log_.Error(fmt::format("[RecycleVerticalListView] The row height plus the gap must be above 0, not {}; no rows were built", pitch));
        return;
    }
    numberOfCellsInViewPort_ = static_cast<float>(RowCount(std::ceil(ViewHeight() / pitch), listLength_));
    // The extra object covers the moment when one row is partly out at the top and another partly
    // in at the bottom. A view of 500 with a pitch of 110 fits 5 rows and gets 6 objects.
    totalNumberOfCells_ = numberOfCellsInViewPort_ + 1.0f;
    while (unusedCells_.size() < static_cast<size_t>(totalNumberOfCells_)) {
        if (!MakeUnusedCell()) return;
    }
    SetContentRectHeight(scrollRectNeededHeight_);
    const int visible = static_cast<int>(numberOfCellsInViewPort_);
    for (int row = 0; row < visible && row < listLength_; ++row) ShowCell(row);
}

void RecycleVerticalListView::SetContentRectHeight(float neededHeight) {
    platform::RectTransform& content = *ContentRecTransform;
    content.SetAnchorMin(kTopLeft);
    content.SetAnchorMax(kTopRight);
    // With both anchors on the top edge, a top offset of 0 and a bottom offset of -height make the
    // content exactly that tall. It is never made shorter than the view.
    content.SetOffsetMax(glm::vec2(0.0f));
    const float height = std::max(neededHeight, ViewHeight());
    content.SetOffsetMin(glm::vec2(0.0f, -height));
    platform::ScrollRect* scroll = scrollRect_.Get();
    if (!scroll) return;
    if (content.GetRect().height <= ViewHeight() && !AlwaysScroll) scroll->vertical = false;
    // Position 1 is the top, so each build starts at the first row.
    scroll->SetVerticalNormalizedPosition(1.0f);
}

// Takes the object that has been free the longest and drops entries whose object has been
// destroyed. The caller must add the result to usedCells_, as it is no longer in either list.
platform::GameObject* RecycleVerticalListView::GetReusabelCell() {
    while (!unusedCells_.empty()) {
        platform::GameObject* cell = unusedCells_.front().Get();
        unusedCells_.erase(unusedCells_.begin());
        if (cell) {
            cell->SetActive(true);
            return cell;
        }
    }
    return nullptr;
}

void RecycleVerticalListView::SetListItemRectPosByIndex(platform::RectTransform& listItem, int index) const {
    // Row 2 with a pitch of 110 and a height of 100 spans from -220 to -320.
    const float top = static_cast<float>(index) * RowPitch();
    listItem.SetAnchorMin(kTopLeft);
    listItem.SetAnchorMax(kTopRight);
    listItem.SetOffsetMax(glm::vec2(0.0f, -top));
    listItem.SetOffsetMin(glm::vec2(0.0f, -(top + cellPrefabHeight_)));
}

bool RecycleVerticalListView::IsCellInViewPort(int index) const {
    return std::any_of(usedCells_.begin(), usedCells_.end(), [index](const ViwedCellHelper& used) { return used.index == index; });
}

void RecycleVerticalListView::ShowCell(int index) {
    // Held as a Ref because PopulateEachCell runs outside code that may destroy the object, and a
    // plain pointer would not show that.
    const platform::Ref<platform::GameObject> cell = GetReusabelCell();
    if (!cell) {
        log_.Warning(fmt::format("[RecycleVerticalListView] No free row object is left for row {}", index));
        return;
    }
    usedCells_.push_back({cell, index});
    cell->SetName(cellPrefab_);
    if (IRecycleVerticalListViewDelegate* source = Delegate()) source->PopulateEachCell(*cell, index);
    if (!cell) return;  // the delegate destroyed it
    // Placed after populating, so anchors or offsets that the delegate changed on the row's root
    // are overwritten.
    if (platform::RectTransform* rect = cell->GetRectTransform()) SetListItemRectPosByIndex(*rect, index);
}

// Appends an inactive copy to unusedCells_ and also returns it. A failed instantiation is logged
// and becomes null, so the callers can stop building without handling exceptions.
platform::GameObject* RecycleVerticalListView::MakeUnusedCell() {
    platform::GameObject* copy = nullptr;
    try {
        copy = &platform::ObjectBuilder::Instantiate(cellPrefab_, ContentRecTransform.Get(), GetGameObject().GetScene().GetContainer());
    } catch (...) {
        log_.Error("[RecycleVerticalListView] Cannot make a row of the cell prefab '" + cellPrefab_ +
                   "': " + platform::DescribeError(std::current_exception()));
        return nullptr;
    }
    copy->SetName(cellPrefab_ + "[unused]");
    copy->SetActive(false);
    unusedCells_.emplace_back(copy);
    return copy;
}

void RecycleVerticalListView::SetRefreshImageAlpha(float alpha) {
    if (platform::Image* image = refreshImage.Get()) image->color.a = alpha;
}

IRecycleVerticalListViewDelegate* RecycleVerticalListView::Delegate() const { return delegateOwner_ ? listViewDelegate_ : nullptr; }

float RecycleVerticalListView::ViewHeight() const { return GetRectTransform().GetRect().height; }

}  // namespace gamesframework
