#pragma once

namespace gamesframework {

// Sizes a grid of cells once, when its screen is built.
class IGridLayouter {
public:
    virtual ~IGridLayouter() = default;
    virtual void UpdateLayout() = 0;
};

}  // namespace gamesframework
