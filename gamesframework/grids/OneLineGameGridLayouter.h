/*
 * Supplies the proportions of a single-row strip to the layout steps inherited from
 * HorizontalGridLayouter. Each override returns a constant, and the base blends each Min and Max
 * pair by the screen's aspect ratio.
 */
#pragma once

#include "gamesframework/grids/HorizontalGridLayouter.h"

namespace gamesframework {

// A one-row strip (the world-selection and puzzle screens); its vertical spacing stays the base value, 0.
class OneLineGameGridLayouter : public HorizontalGridLayouter {
public:
    // Keeps the references and the count; computes nothing until UpdateLayout.
    OneLineGameGridLayouter(platform::Ref<platform::RectTransform> cellAnchor, platform::Ref<platform::GridLayoutGroup> cellGrid,
                            platform::Ref<platform::RectTransform> content, float numberOfCells,
                            platform::Ref<platform::RectTransform> viewport);

protected:
    float MinAspectRatio() const override { return _minAspectRatio; }
    float MaxAspectRatio() const override { return _maxAspectRatio; }
    float MinCellSizeProportion() const override { return _minCellSizeProportion; }
    float MaxCellSizeProportion() const override { return _maxCellSizeProportion; }
    float MinCellHorizontalSpaceProportion() const override { return _minCellHorizontalSpaceProportion; }
    float MaxCellHorizontalSpaceProportion() const override { return _maxCellHorizontalSpaceProportion; }
    float MinTopMarginProportion() const override { return _minTopMarginProportion; }
    float MaxTopMarginProportion() const override { return _maxTopMarginProportion; }
    float MinBottomMarginProportion() const override { return _minBottomMarginProportion; }
    float MaxBottomMarginProportion() const override { return _maxBottomMarginProportion; }
    float MinHorizontalMarginProportion() const override { return _minHorizontalMarginProportion; }
    float MaxHorizontalMarginProportion() const override { return _maxHorizontalMarginProportion; }

private:
    // A 4:3 screen or narrower uses the Min values, 16:9 or wider the Max values; 16:10 lies at t
    // = 0.6 between them.
    static constexpr float _minAspectRatio = 4.0f / 3.0f;
    static constexpr float _maxAspectRatio = 16.0f / 9.0f;
    // In a viewport 1000 high the cell side grows from 492.2 to 590.6.
    static constexpr float _minCellSizeProportion = 0.4922f;
    static constexpr float _maxCellSizeProportion = 0.5906f;
    static constexpr float _minCellHorizontalSpaceProportion = 0.07811214f;
    static constexpr float _maxCellHorizontalSpaceProportion = 0.132f;
    // Top margin, cell and bottom margin together must stay within the viewport's height: 0.253 +
    // 0.4922 + 0.253 = 0.9982 at the narrow end, 0.2306 + 0.5906 + 0.1786 = 0.9998 at the wide
    // end. Change one and the others have to follow.
    static constexpr float _minTopMarginProportion = 0.253f;
    static constexpr float _maxTopMarginProportion = 0.2306f;
    static constexpr float _minBottomMarginProportion = 0.253f;
    static constexpr float _maxBottomMarginProportion = 0.1786f;
    // A fraction of the viewport's width, unlike the equal-valued cell gap, which is taken from
    // the height. It applies only when the cells don't all fit.
    static constexpr float _minHorizontalMarginProportion = 0.07811214f;
    static constexpr float _maxHorizontalMarginProportion = 0.09372822f;
};

}  // namespace gamesframework
