// Feeds arbitrary bytes to the coloring book's readers of outside input: the palette and the packs
// list with its page configs. A palette that reads holds only usable entries, and each colour among
// them has channels within 0..1; a packs list either reads or fails with its reader's error.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "games/coloringbook/ColorData.h"
#include "games/coloringbook/ColorHelper.h"
#include "games/coloringbook/ColoringBookPacksList.h"
#include "platform/util/Json.h"

namespace {

void CheckPalette(std::string_view bytes) {
    const std::optional<games::coloringbook::ColorData> palette = games::coloringbook::ColorData::Parse(bytes);
    if (!palette) return;
    if (palette->colors.empty() || palette->random_colors.empty()) __builtin_trap();
    for (const auto* entries : {&palette->colors, &palette->random_colors}) {
        for (const std::string& entry : *entries) {
            if (!games::coloringbook::ColorData::IsValidEntry(entry)) __builtin_trap();
            if (entry.find('#') == std::string::npos) continue;
            const platform::Color color = games::coloringbook::ColorHelper::ParseColor(entry);
            for (int channel = 0; channel < 4; ++channel) {
                if (!(color[channel] >= 0.0f && color[channel] <= 1.0f)) __builtin_trap();
            }
        }
    }
}

void CheckPacksList(std::string_view bytes) {
    const std::optional<platform::Json> json = platform::TryParseJson(bytes);
    if (!json) return;
    try {
        const auto list = games::coloringbook::ColoringBookPacksList::Parse(*json, "fuzz");
        for (const auto& pack : list->PagesList()) {
            for (const auto& page : pack->PageConfig()) {
                if (page->UniqueId().rfind(pack->uniqueId + "_", 0) != 0) __builtin_trap();
            }
        }
    } catch (const std::exception&) {
        // a malformed list fails with its reader's error
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckPalette(bytes);
    CheckPacksList(bytes);
    return 0;
}
