/*
 * Searches the tags linearly; an empty list contains nothing, and case matters.
 */
#include "gamesframework/scenedata/TBTagManager.h"

#include <algorithm>

namespace gamesframework {

bool TBTagManager::Contains(std::string_view tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

}  // namespace gamesframework
