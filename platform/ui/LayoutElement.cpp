/*
 * Holds layout sizes set by hand and asks for a rebuild when one changes. Setters store through
 * Assign and then call SetDirty, which does nothing while the component is inactive; OnEnable
 * makes up for changes stored in that time.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Returns whether the field changed, so that setting an equal value does not start a rebuild.
template <class T>
bool Assign(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (Assign(ignoreLayout_, ignore)) SetDirty();
}
void LayoutElement::SetMinWidth(float value) {
    if (Assign(minWidth_, value)) SetDirty();
}
void LayoutElement::SetMinHeight(float value) {
    if (Assign(minHeight_, value)) SetDirty();
}
void LayoutElement::SetPreferredWidth(float value) {
    if (Assign(preferredWidth_, value)) SetDirty();
}
void LayoutElement::SetPreferredHeight(float value) {
    if (Assign(preferredHeight_, value)) SetDirty();
}
void LayoutElement::SetFlexibleWidth(float value) {
    if (Assign(flexibleWidth_, value)) SetDirty();
}
void LayoutElement::SetFlexibleHeight(float value) {
    if (Assign(flexibleHeight_, value)) SetDirty();
}
void LayoutElement::SetLayoutPriority(int priority) {
    if (Assign(layoutPriority_, priority)) SetDirty();
}

void LayoutElement::OnEnable() { SetDirty(); }

// Calls the rebuilder directly, so the request does not hang on the IsActiveAndEnabled check in
// SetDirty.
void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform()); }

void LayoutElement::SetDirty() {
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

}  // namespace platform
