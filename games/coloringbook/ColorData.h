#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games::coloringbook {

// The palette: the picker's entries and the tools' start colours (`colors`), and the wand's colours
// (`random_colors`). An entry with "#" is a colour of six or eight hexadecimal digits; any other
// entry names a pattern picture.
struct ColorData {
    std::vector<std::string> colors;
    std::vector<std::string> random_colors;

    // The palette of a JSON text {"colors": [...], "random_colors": [...]}. A colour entry without
    // exactly six or eight hexadecimal digits after its "#" is left out with a warning; a text that
    // is not such an object, or a palette with either list empty after that, is invalid: nullopt
    // with an error line.
    static std::optional<ColorData> Parse(std::string_view json);
    // Whether the entry is usable: a pattern name, or "#" with six or eight hexadecimal digits.
    static bool IsValidEntry(const std::string& entry);
};

}  // namespace games::coloringbook
