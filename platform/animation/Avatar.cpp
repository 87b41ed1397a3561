/*
 * Checks a bone list by collapsing repeats in a set: two equal paths leave one element, and the
 * sizes differ.
 */
#include "platform/animation/Avatar.h"

#include <set>

namespace platform {

bool Avatar::IsValid() const {
    const std::set<std::string> distinct(bonePaths_.begin(), bonePaths_.end());
    return !bonePaths_.empty() && distinct.size() == bonePaths_.size();
}

}  // namespace platform
