/*
 * Keeps one table of value and name pairs and searches it from the start in both directions, so
 * Name and Parse cannot disagree about a listed type. The two differ on a miss: Name still
 * produces a text, while Parse returns nothing and leaves the error to its caller.
 */
#include "games/voxel/content/BlockTypeNames.h"

#include <array>
#include <utility>

namespace games::voxel {
namespace {

// The size must equal the number of rows. Too small a size does not compile, but too large a one
// fills the rest with pairs of value 0 and an empty name, and Parse would then accept an empty
// text. Each row states its value, so the order of the rows need not follow the enum.
constexpr std::array<std::pair<BlockType, std::string_view>, 63> kNames{{
    {BlockType::Dirt, "Dirt"},
    {BlockType::Grass, "Grass"},
    {BlockType::Stone, "Stone"},
    {BlockType::Lava, "Lava"},
    {BlockType::Wood, "Wood"},
    {BlockType::WoodPlank, "WoodPlank"},
    {BlockType::Brick, "Brick"},
    {BlockType::Foliage, "Foliage"},
    {BlockType::LightGreenFoliage, "LightGreenFoliage"},
    {BlockType::BlueFoliage, "BlueFoliage"},
    {BlockType::RedFoliage, "RedFoliage"},
    {BlockType::HardStone, "HardStone"},
    {BlockType::GrayBrick, "GrayBrick"},
    {BlockType::Sand, "Sand"},
    {BlockType::DarkWoodPlank, "DarkWoodPlank"},
    {BlockType::Red, "Red"},
    {BlockType::Orange, "Orange"},
    {BlockType::Yellow, "Yellow"},
    {BlockType::Green, "Green"},
    {BlockType::Blue, "Blue"},
    {BlockType::Purple, "Purple"},
    {BlockType::Pink, "Pink"},
    {BlockType::White, "White"},
    {BlockType::Black, "Black"},
    {BlockType::Gray, "Gray"},
    {BlockType::One, "One"},
    {BlockType::Two, "Two"},
    {BlockType::Three, "Three"},
    {BlockType::Four, "Four"},
    {BlockType::Five, "Five"},
    {BlockType::Six, "Six"},
    {BlockType::Seven, "Seven"},
    {BlockType::Eight, "Eight"},
    {BlockType::Nine, "Nine"},
    {BlockType::Ten, "Ten"},
    {BlockType::Eleven, "Eleven"},
    {BlockType::Twelve, "Twelve"},
    {BlockType::Thirteen, "Thirteen"},
    {BlockType::Fourteen, "Fourteen"},
    {BlockType::Fifteen, "Fifteen"},
    {BlockType::Sixteen, "Sixteen"},
    {BlockType::ColorOne, "ColorOne"},
    {BlockType::ColorTwo, "ColorTwo"},
    {BlockType::ColorThree, "ColorThree"},
    {BlockType::ColorFour, "ColorFour"},
    {BlockType::ColorFive, "ColorFive"},
    {BlockType::ColorSix, "ColorSix"},
    {BlockType::ColorSeven, "ColorSeven"},
    {BlockType::ColorEight, "ColorEight"},
    {BlockType::ColorNine, "ColorNine"},
    {BlockType::ColorTen, "ColorTen"},
    {BlockType::ColorEleven, "ColorEleven"},
    {BlockType::ColorTwelve, "ColorTwelve"},
    {BlockType::ColorThirteen, "ColorThirteen"},
    {BlockType::ColorFourteen, "ColorFourteen"},
    {BlockType::ColorFifteen, "ColorFifteen"},
    {BlockType::ColorSixteen, "ColorSixteen"},
    {BlockType::Water, "Water"},
    {BlockType::Light, "Light"},
    {BlockType::Air, "Air"},
    {BlockType::Height, "Height"},
    {BlockType::WorldBound, "WorldBound"},
    {BlockType::Unknown, "Unknown"},
}};

}  // namespace

std::string BlockTypeNames::Name(BlockType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) return std::string(name);
    }
    // This fallback works one way only: the text "200" made for an unlisted value 200 is not a
    // name in the table, so Parse does not turn it back into a type.
    return std::to_string(static_cast<int>(type));
}

std::optional<BlockType> BlockTypeNames::Parse(std::string_view name) {
    for (const auto& [value, known] : kNames) {
        // The comparison is exact, including case and spaces: "Grass" is found, "grass" is not.
        if (known == name) return value;
    }
    return std::nullopt;
}

}  // namespace games::voxel
