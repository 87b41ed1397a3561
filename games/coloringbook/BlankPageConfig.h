#pragma once

#include "games/coloringbook/canvas/PageConfigBase.h"

namespace games::coloringbook {

// A page with no outline and no regions: the whole page paints as one area.
class BlankPageConfig : public PageConfigBase {
public:
    glm::vec2 Size{1.0f, 1.0f};

    glm::vec2 GetSize(const logger::TbLogger&) const override { return Size; }
};

}  // namespace games::coloringbook
