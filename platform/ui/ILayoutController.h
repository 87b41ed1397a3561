#pragma once

namespace platform {

// A component that sets rectangles during the layout pass: horizontal sizes and places first, then
// vertical ones, parents before children.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;

    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Sets the rectangles of its object's children (layout groups).
class ILayoutGroup : public ILayoutController {};

// Sets its own object's rectangle (fitters); runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

}  // namespace platform
