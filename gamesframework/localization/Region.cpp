/*
 * Looks up regions in one constant table, by name or by number, and turns a miss of either kind
 * into the same exception, so callers get a valid reference or a throw.
 */
#include "gamesframework/localization/Region.h"

#include <array>
#include <string>

#include "gamesframework/localization/RegionNotSupportedException.h"

namespace gamesframework {
namespace {

// The order must follow the regions' numbers, because FromInt uses the number as an index: 1 gives
// US, while 2 throws.
constexpr std::array<Region, 2> kElements{Region::Brazil, Region::UnitedStates};

[[noreturn]] void ThrowNotSupported(std::string_view region) {
    throw RegionNotSupportedException("Error - the region \"" + std::string(region) + "\" is not supported.");
}

}  // namespace

std::span<const Region> Region::Elements() { return kElements; }

const Region& Region::FromString(std::string_view name) {
    const Region* found = FindByName(Elements(), name);
    if (!found) ThrowNotSupported(name);
    return *found;
}

const Region& Region::FromInt(int value) {
    if (value < 0 || static_cast<size_t>(value) >= kElements.size()) ThrowNotSupported(std::to_string(value));
    return kElements[static_cast<size_t>(value)];
}

}  // namespace gamesframework
