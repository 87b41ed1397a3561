#pragma once

#include <string>

namespace platform {

// The kinds of catalogued content and how each loads.
enum class ContentType { Scene, Texture, Data, Text, Audio, Font };

// Where one catalogued asset lives: found by address or label, loaded from its bundle.
struct ResourceLocation {
    std::string primaryKey;  // the entry's address
    ContentType type = ContentType::Data;
    std::string dataType;  // for data assets: the record type the JSON is read into
    std::string bundle;    // the id of the bundle that holds it
    std::string path;      // the file inside the bundle; for a scene, the recipe name

    bool operator==(const ResourceLocation&) const = default;
};

}  // namespace platform
