#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace platform {

// Lays the children out top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace platform
