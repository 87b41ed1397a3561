/*
 * Turns the viewport's size, the screen's aspect ratio and a cell count into grid, content and
 * anchor values. UpdateLayout checks its inputs, reduces the aspect ratio to one factor t and
 * hands t to the later steps. The strip's length comes straight from the fractions, while the
 * maximum cell count is read back from the grid and so needs the grid written first. That count
 * decides how the side margin is found, and the margin then shapes both the content and the cell
 * anchor.
 */
#include "gamesframework/grids/HorizontalGridLayouter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {
namespace {

// The end values may fall as well as rise: from 0.253 to 0.2306, t = 0.5 gives 0.2418.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Truncation toward zero, kept inside the range of int.
int TruncateToWholeUnits(float value) {
    // Casting an out-of-range float to int is undefined, so the value is clamped first, and in
    // double because float can't hold INT_MAX exactly.
    const double clamped = std::clamp(static_cast<double>(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
    return static_cast<int>(clamped);
}

bool IsPositiveLength(float length) { return std::isfinite(length) && length > 0.0f; }

}  // namespace

// Computes nothing here, because virtual getters called during base construction would answer with
// the base's zeros instead of the subclass's fractions.
HorizontalGridLayouter::HorizontalGridLayouter(platform::Ref<platform::RectTransform> cellAnchor,
                                               platform::Ref<platform::GridLayoutGroup> cellGrid,
                                               platform::Ref<platform::RectTransform> content, float numberOfCells,
                                               platform::Ref<platform::RectTransform> viewport)
    : cellAnchor(std::move(cellAnchor)),
      cellGrid(std::move(cellGrid)),
      content(std::move(content)),
      viewport(std::move(viewport)),
      numberOfCells(numberOfCells) {}

void HorizontalGridLayouter::UpdateLayout() {
    if (const char* missing = MissingInput()) {
        platform::EngineLog::Error(std::string("HorizontalGridLayouter.UpdateLayout: ") + missing + "; the layout is left as it is");
        return;
    }
    const platform::DeviceProfile& device = platform::Engine::Current().Device();
    // MissingInput has already refused a screen height of zero, so this division is defined.
    const float aspectRatio = static_cast<float>(device.screenWidth) / static_cast<float>(device.screenHeight);
    const float t = AspectRatioInterpolation(aspectRatio);
    AdjustConstraintsForAspectRatio(t, ContentSizeWithoutPaddingForAspectRatio(t));
}

// Answers false without a grid, since callers may ask before UpdateLayout has checked the
// references.
bool HorizontalGridLayouter::LayoutIsHorizontal() const {
    if (!cellGrid) return false;
    return cellGrid->GetConstraint() == platform::GridLayoutGroup::Constraint::FixedRowCount &&
           cellGrid->StartAxis() == platform::GridLayoutGroup::Axis::Vertical;
}

bool HorizontalGridLayouter::IsNumberOfCellsSmall() const { return numberOfCells <= static_cast<float>(_maximumNumberOfCells); }

float HorizontalGridLayouter::ContentSizeWithoutPaddingForAspectRatio(float t) const {
    const float cell = CellSizeForAspectRatio(t);
    const float space = CellHorizontalSpacingForAspectRatio(t);
    // One gap fewer than cells: 10 cells of 100 with gaps of 10 give 1000 + 90 = 1090.
    const float length = cell * numberOfCells + space * (numberOfCells - 1.0f);
    // Cells fill a column first, so the strip holds the cells of one row only.
    if (LayoutIsHorizontal()) return length / static_cast<float>(cellGrid->ConstraintCount());
    // Any other arrangement is measured as one single row.
    return length;
}

void HorizontalGridLayouter::AdjustConstraintsForAspectRatio(float t, float contentSizeWithoutPadding) {
    AdjustGridConstraintsForAspectRatio(t);
    // The margin depends on the maximum count, which reads the cell size and spacing just written.
    SetMaxCellOnViewport();
    const float margin = HorizontalMarginForAspectRatio(t, contentSizeWithoutPadding);
    AdjustContentRect(contentSizeWithoutPadding, margin);
    AdjustCellAnchorRectForContent(t, contentSizeWithoutPadding, margin);
}

void HorizontalGridLayouter::AdjustGridConstraintsForAspectRatio(float t) {
    SetupCellSize(t);
    SetupCellSpacing(t);
    SetupVerticalMargins(t);
}

void HorizontalGridLayouter::SetupCellSize(float t) {
    const float cell = CellSizeForAspectRatio(t);
    cellGrid->SetCellSize({cell, cell});
}

void HorizontalGridLayouter::SetupCellSpacing(float t) {
    cellGrid->SetSpacing({CellHorizontalSpacingForAspectRatio(t), CellVerticalSpacingForAspectRatio(t)});
}

void HorizontalGridLayouter::SetupVerticalMargins(float t) {
    // Starts from the current padding so that the left and right values survive; only top and
    // bottom are replaced.
    platform::RectOffset padding = cellGrid->Padding();
    padding.top = TruncateToWholeUnits(ViewportHeight() * Lerp(MinTopMarginProportion(), MaxTopMarginProportion(), t));
    padding.bottom = TruncateToWholeUnits(ViewportHeight() * Lerp(MinBottomMarginProportion(), MaxBottomMarginProportion(), t));
    cellGrid->SetPadding(padding);
}

void HorizontalGridLayouter::SetMaxCellOnViewport() {
    // Each column is counted together with one gap: cells of 100 and gaps of 10 in a viewport 1000
    // wide give floor(1000 / 110) = 9 columns.
    const float step = cellGrid->CellSize().x + cellGrid->Spacing().x;
    const double rows = cellGrid->ConstraintCount();
    // Cells of no extent all fit.
    const double columns = step > 0.0f ? static_cast<double>(std::floor(ViewportWidth() / step)) : static_cast<double>(INT_MAX);
    // The product is formed in double and clamped before the cast, since INT_MAX columns times
    // several rows would overflow an int.
    _maximumNumberOfCells = static_cast<int>(std::clamp(columns * rows, 0.0, static_cast<double>(INT_MAX)));
}

float HorizontalGridLayouter::HorizontalMarginForAspectRatio(float t, float contentSizeWithoutPadding) const {
    const float width = ViewportWidth();
    // Everything fits: centre the strip in a content exactly as wide as the viewport.
    if (IsNumberOfCellsSmall()) return (1.0f - contentSizeWithoutPadding / width) * 0.5f * width;
    return Lerp(MinHorizontalMarginProportion(), MaxHorizontalMarginProportion(), t) * width;
}

void HorizontalGridLayouter::AdjustContentRect(float contentSizeWithoutPadding, float cellAnchorHorizontalMargin) {
    content->SetSizeDelta({2.0f * cellAnchorHorizontalMargin + contentSizeWithoutPadding, ViewportHeight()});
}

void HorizontalGridLayouter::AdjustCellAnchorRectForContent(float /*t*/, float contentSizeWithoutPadding,
                                                            float cellAnchorHorizontalMargin) {
    // Must be the same width that AdjustContentRect sets, because the anchors are fractions of it.
    // With a strip of 1090 and margins of 80 the width is 1250 and the fraction 0.064, so the
    // anchors 0.064 and 0.936 span 1090.
    const float width = 2.0f * cellAnchorHorizontalMargin + contentSizeWithoutPadding;
    const float fraction = width != 0.0f ? cellAnchorHorizontalMargin / width : 0.0f;
    cellAnchor->SetAnchorMin({fraction, cellAnchor->AnchorMin().y});
    cellAnchor->SetAnchorMax({1.0f - fraction, cellAnchor->AnchorMax().y});
}

float HorizontalGridLayouter::CellSizeForAspectRatio(float t) const {
    return ViewportHeight() * Lerp(MinCellSizeProportion(), MaxCellSizeProportion(), t);
}

float HorizontalGridLayouter::CellHorizontalSpacingForAspectRatio(float t) const {
    return ViewportHeight() * Lerp(MinCellHorizontalSpaceProportion(), MaxCellHorizontalSpaceProportion(), t);
}

float HorizontalGridLayouter::CellVerticalSpacingForAspectRatio(float t) const {
    return ViewportHeight() * Lerp(MinCellVerticalSpaceProportion(), MaxCellVerticalSpaceProportion(), t);
}

float HorizontalGridLayouter::AspectRatioInterpolation(float aspectRatio) const {
    const float narrowest = MinAspectRatio();
    const float widest = MaxAspectRatio();
    // Equal ratios, as in the base class where both are 0, would divide by zero below; the layout
    // then uses the Min fractions.
    if (!(widest > narrowest)) return 0.0f;
    // With bounds of 4:3 and 16:9, a 3:2 screen gives (1.5 - 1.333) / 0.444 = 0.375. Ratios
    // outside the bounds are clamped to 0 or 1.
    return (std::clamp(aspectRatio, narrowest, widest) - narrowest) / (widest - narrowest);
}

const char* HorizontalGridLayouter::MissingInput() const {
    if (!cellAnchor) return "cellAnchor is not set or was destroyed";
    if (!cellGrid) return "cellGrid is not set or was destroyed";
    if (!content) return "content is not set or was destroyed";
    if (!viewport) return "viewport is not set or was destroyed";
    // Comes after the viewport check because both getters dereference it. The margin step later
    // divides by this width.
    if (!IsPositiveLength(ViewportWidth()) || !IsPositiveLength(ViewportHeight())) return "the viewport has no size";
    if (!std::isfinite(numberOfCells) || numberOfCells < 0.0f) return "numberOfCells is negative or not finite";
    const platform::DeviceProfile& device = platform::Engine::Current().Device();
    if (device.screenWidth <= 0 || device.screenHeight <= 0) return "the screen has no size";
    return nullptr;
}

}  // namespace gamesframework
