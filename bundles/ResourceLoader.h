#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/assets/Asset.h"
#include "platform/assets/AssetType.h"

namespace bundles {

// Hands out copies of the assets shipped inside the application (the embedded content of the
// running engine's content system), so that a caller may change what it gets without touching
// what the content holds. A copy is made of the asset's exact type and named after it with
// "(Clone)", as instances are. Copied are textures (pixels, filter and wrap modes), texts, audio
// clips and texture references (the copy refers to the same texture). Main thread only.
class ResourceLoader {
public:
    ResourceLoader() = delete;

    // A copy of the T at the content address or label `path`. Throws platform::ContentError when the
    // path holds nothing, or no T, or cannot be read. Null, with an error line, for a T of a type that
    // has no copy.
    template <class T>
    requires std::is_base_of_v<platform::Asset, T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadCopy(path, platform::AssetType::Of<T>()));
    }

private:
    static std::shared_ptr<platform::Asset> LoadCopy(const std::string& path, const platform::AssetType& type);
};

}  // namespace bundles
