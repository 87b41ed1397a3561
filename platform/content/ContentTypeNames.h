/*
 * Maps content types to their catalog names and back by scanning one shared table, so both
 * directions agree.
 */
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/content/ResourceLocation.h"

namespace platform {

// The names content types have in catalogs.
inline constexpr std::array<std::pair<ContentType, std::string_view>, 6> kContentTypeNames{{
    {ContentType::Scene, "scene"},
    {ContentType::Texture, "texture"},
    {ContentType::Data, "data"},
    {ContentType::Text, "text"},
    {ContentType::Audio, "audio"},
    {ContentType::Font, "font"},
}};

inline std::string_view ContentTypeName(ContentType type) {
    for (const auto& [value, name] : kContentTypeNames) {
        if (value == type) return name;
    }
    // Reached by a value the table lacks; ParseContentType gives nullopt for this text, so it does
    // not round-trip.
    return "unknown";
}

inline std::optional<ContentType> ParseContentType(std::string_view name) {
    for (const auto& [value, text] : kContentTypeNames) {
        if (text == name) return value;
    }
    // The match is exact and case-sensitive, so "Scene" gives nullopt while "scene" parses.
    return std::nullopt;
}

}  // namespace platform
