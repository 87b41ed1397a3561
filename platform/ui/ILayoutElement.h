#pragma once

namespace platform {

// What a UI element asks of the layout: minimum, preferred and flexible sizes per axis. A negative
// value means "no opinion". The layout pass calls the Calculate steps (children before parents)
// before it reads the sizes; values are those of the last pass.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    // Among several elements on one object the highest priority that has an opinion wins.
    virtual int LayoutPriority() const = 0;
};

}  // namespace platform
