/*
 * Names the block kinds by the byte that stands for them and tells which bytes have a name. The
 * values form separate ranges with gaps between them, and a cast from a raw byte does not check
 * for a gap, so the test function does. Renumbering a kind would change what existing world files
 * mean.
 */
#pragma once

#include <cstdint>

namespace games::voxel {

// The byte stored per block; the values are what world files hold.
enum class BlockType : uint8_t {
    Dirt = 0,
    Grass = 1,
    Stone = 2,
    Lava = 3,
    Wood = 4,
    WoodPlank = 5,
    Brick = 6,
    Foliage = 7,
    LightGreenFoliage = 8,
    BlueFoliage = 9,
    RedFoliage = 10,
    HardStone = 11,
    GrayBrick = 12,
    Sand = 13,
    DarkWoodPlank = 14,

    Red = 100,
    Orange = 101,
    Yellow = 102,
    Green = 103,
    Blue = 104,
    Purple = 105,
    Pink = 106,
    White = 107,
    Black = 108,
    Gray = 109,

    // Numbered and painted kinds run on without a gap from 128 to 159; the range constants in
    // Block and the catalogue's number look-up depend on that.
    One = 128,
    Two = 129,
    Three = 130,
    Four = 131,
    Five = 132,
    Six = 133,
    Seven = 134,
    Eight = 135,
    Nine = 136,
    Ten = 137,
    Eleven = 138,
    Twelve = 139,
    Thirteen = 140,
    Fourteen = 141,
    Fifteen = 142,
    Sixteen = 143,

    ColorOne = 144,
    ColorTwo = 145,
    ColorThree = 146,
    ColorFour = 147,
    ColorFive = 148,
    ColorSix = 149,
    ColorSeven = 150,
    ColorEight = 151,
    ColorNine = 152,
    ColorTen = 153,
    ColorEleven = 154,
    ColorTwelve = 155,
    ColorThirteen = 156,
    ColorFourteen = 157,
    ColorFifteen = 158,
    ColorSixteen = 159,

    Water = 250,
    Light = 251,
    Air = 252,
    Height = 253,
    WorldBound = 254,
    Unknown = 255,
};

// True for the 63 named values; any other byte reads as Unknown in the catalogue.
constexpr bool IsNamedBlockType(uint8_t value) {
    // Repeats the ranges of the enum by hand, so a new kind must be added here too: 14 passes, 15
    // does not.
    return value <= 14 || (value >= 100 && value <= 109) || (value >= 128 && value <= 159) || value >= 250;
}

}  // namespace games::voxel
