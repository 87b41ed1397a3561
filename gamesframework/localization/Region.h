#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "gamesframework/utilities/TypeSafeEnum.h"

namespace gamesframework {

// The regions the framework knows, named by their two-letter codes.
class Region : public TypeSafeEnum {
public:
    enum class RegionEnum : int32_t { Brazil = 0, UnitedStates = 1 };

    static const Region Brazil;
    static const Region UnitedStates;

    // The regions in value order.
    static std::span<const Region> Elements();
    // The region whose name is exactly `name`; throws RegionNotSupportedException for any other text.
    static const Region& FromString(std::string_view name);
    // Elements()[value]; throws RegionNotSupportedException for a value outside the table.
    static const Region& FromInt(int value);

private:
    constexpr Region(int32_t value, std::string_view name) : TypeSafeEnum(value, name) {}
};

inline constexpr Region Region::Brazil{0, "BR"};
inline constexpr Region Region::UnitedStates{1, "US"};

}  // namespace gamesframework
