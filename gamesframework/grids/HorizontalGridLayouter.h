#pragma once

#include "gamesframework/grids/IGridLayouter.h"
#include "platform/core/Ref.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace gamesframework {

// Lays out a horizontally scrolling strip of square cells so that it looks alike on every screen.
// Cell size, spacing and vertical margins are fractions of the viewport's height, the side margin a
// fraction of its width; each fraction runs from its Min value on a screen of the narrowest aspect
// ratio (or narrower) to its Max value on the widest (or wider). The results are written to the grid
// (cell size, spacing, top and bottom padding), the content (its size) and the cell anchor (its
// horizontal anchors). Subclasses give the fractions; every getter of this base answers 0.
class HorizontalGridLayouter : public IGridLayouter {
public:
    // Writes the whole layout. Refused with an error line, changing nothing, when a UI reference is
    // missing, the viewport or the screen has no size, or the cell count is negative or not finite.
    void UpdateLayout() override;

    // The grid fills a column of `constraint count` cells, then the next column.
    bool LayoutIsHorizontal() const;
    // Every cell fits in the viewport at once (valid after UpdateLayout).
    bool IsNumberOfCellsSmall() const;

protected:
    HorizontalGridLayouter(platform::Ref<platform::RectTransform> cellAnchor, platform::Ref<platform::GridLayoutGroup> cellGrid,
                           platform::Ref<platform::RectTransform> content, float numberOfCells,
                           platform::Ref<platform::RectTransform> viewport);

    virtual float MinAspectRatio() const { return 0.0f; }
    virtual float MaxAspectRatio() const { return 0.0f; }
    virtual float MinCellSizeProportion() const { return 0.0f; }
    virtual float MaxCellSizeProportion() const { return 0.0f; }
    virtual float MinCellHorizontalSpaceProportion() const { return 0.0f; }
    virtual float MaxCellHorizontalSpaceProportion() const { return 0.0f; }
    virtual float MinCellVerticalSpaceProportion() const { return 0.0f; }
    virtual float MaxCellVerticalSpaceProportion() const { return 0.0f; }
    virtual float MinTopMarginProportion() const { return 0.0f; }
    virtual float MaxTopMarginProportion() const { return 0.0f; }
    virtual float MinBottomMarginProportion() const { return 0.0f; }
    virtual float MaxBottomMarginProportion() const { return 0.0f; }
    virtual float MinHorizontalMarginProportion() const { return 0.0f; }
    virtual float MaxHorizontalMarginProportion() const { return 0.0f; }

    // The steps of UpdateLayout; `t` is 0 at the narrowest aspect ratio and 1 at the widest.
    float ContentSizeWithoutPaddingForAspectRatio(float t) const;
    void AdjustConstraintsForAspectRatio(float t, float contentSizeWithoutPadding);
    void AdjustGridConstraintsForAspectRatio(float t);
    void SetupCellSize(float t);
    void SetupCellSpacing(float t);
    void SetupVerticalMargins(float t);
    void SetMaxCellOnViewport();
    float HorizontalMarginForAspectRatio(float t, float contentSizeWithoutPadding) const;
    void AdjustContentRect(float contentSizeWithoutPadding, float cellAnchorHorizontalMargin);
    void AdjustCellAnchorRectForContent(float t, float contentSizeWithoutPadding, float cellAnchorHorizontalMargin);
    float CellSizeForAspectRatio(float t) const;
    float CellHorizontalSpacingForAspectRatio(float t) const;
    float CellVerticalSpacingForAspectRatio(float t) const;

    platform::Ref<platform::RectTransform> cellAnchor;
    platform::Ref<platform::GridLayoutGroup> cellGrid;
    platform::Ref<platform::RectTransform> content;
    platform::Ref<platform::RectTransform> viewport;
    float numberOfCells;
    int _maximumNumberOfCells = 0;

private:
    // Where the screen's aspect ratio lies between the two reference ratios, 0..1.
    float AspectRatioInterpolation(float aspectRatio) const;
    // The first reason UpdateLayout cannot run, or null.
    const char* MissingInput() const;
    float ViewportWidth() const { return viewport->GetRect().width; }
    float ViewportHeight() const { return viewport->GetRect().height; }
};

}  // namespace gamesframework
