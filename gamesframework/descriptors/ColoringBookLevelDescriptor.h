#pragma once

#include <memory>

#include "platform/assets/TextAsset.h"

namespace gamesframework {

// Data asset of a coloring-book level: its custom colour list as a JSON text asset.
struct ColoringBookLevelDescriptor {
    std::shared_ptr<platform::TextAsset> customColorJson;

    const std::shared_ptr<platform::TextAsset>& CustomColorJson() const { return customColorJson; }
};

}  // namespace gamesframework
