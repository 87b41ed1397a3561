/*
 * Supplies the fixed proportions of a two-row grid to HorizontalGridLayouter, whose virtual
 * getters are overridden here to return one private constant each. The class adds no state and no
 * calculation of its own, so the shape of the strip is tuned by editing the constants alone. They
 * come in Min and Max pairs.
 */
#pragma once

#include "gamesframework/grids/HorizontalGridLayouter.h"

namespace gamesframework {

// A two-row strip (the memory pack screen).
class TwoLineGameGridLayouter : public HorizontalGridLayouter {
public:
    // Keeps the references and the count; computes nothing until UpdateLayout.
    TwoLineGameGridLayouter(platform::Ref<platform::RectTransform> cellAnchor, platform::Ref<platform::GridLayoutGroup> cellGrid,
                            platform::Ref<platform::RectTransform> content, float numberOfCells,
                            platform::Ref<platform::RectTransform> viewport);

protected:
    // Marking the getters override makes the compiler reject one whose name or signature no longer
    // matches the base class.
    float MinAspectRatio() const override { return _minAspectRatio; }
    float MaxAspectRatio() const override { return _maxAspectRatio; }
    float MinCellSizeProportion() const override { return _minCellSizeProportion; }
    float MaxCellSizeProportion() const override { return _maxCellSizeProportion; }
    float MinCellHorizontalSpaceProportion() const override { return _minCellHorizontalSpaceProportion; }
    float MaxCellHorizontalSpaceProportion() const override { return _maxCellHorizontalSpaceProportion; }
    float MinCellVerticalSpaceProportion() const override { return _minCellVerticalSpaceProportion; }
    float MaxCellVerticalSpaceProportion() const override { return _maxCellVerticalSpaceProportion; }
    float MinTopMarginProportion() const override { return _minTopMarginProportion; }
    float MaxTopMarginProportion() const override { return _maxTopMarginProportion; }
    float MinBottomMarginProportion() const override { return _minBottomMarginProportion; }
    float MaxBottomMarginProportion() const override { return _maxBottomMarginProportion; }
    float MinHorizontalMarginProportion() const override { return _minHorizontalMarginProportion; }
    float MaxHorizontalMarginProportion() const override { return _maxHorizontalMarginProportion; }

private:
    // The float literals matter: 4 / 3 in integers would be 1, while this gives about 1.333 and
    // the next line about 1.778.
    static constexpr float _minAspectRatio = 4.0f / 3.0f;
    static constexpr float _maxAspectRatio = 16.0f / 9.0f;
    static constexpr float _minCellSizeProportion = 0.28f;
    static constexpr float _maxCellSizeProportion = 0.3226f;
    static constexpr float _minCellHorizontalSpaceProportion = 0.06654586f;
    static constexpr float _maxCellHorizontalSpaceProportion = 0.06664916f;
    static constexpr float _minCellVerticalSpaceProportion = 0.05721f;
    static constexpr float _maxCellVerticalSpaceProportion = 0.05729f;
    // Both ends are equal, so the top margin is 0.18 whichever one is used.
    static constexpr float _minTopMarginProportion = 0.18f;
    static constexpr float _maxTopMarginProportion = 0.18f;
    // Min and Max do not mean smaller and larger: the bottom margin goes from 0.1173 down to
    // 0.0773, and the horizontal margin from 0.22 down to 0.2. Code that takes such a pair must
    // not use it as ordered bounds, for instance in std::clamp.
    static constexpr float _minBottomMarginProportion = 0.1173f;
    static constexpr float _maxBottomMarginProportion = 0.0773f;
    static constexpr float _minHorizontalMarginProportion = 0.22f;
    static constexpr float _maxHorizontalMarginProportion = 0.2f;
};

}  // namespace gamesframework
