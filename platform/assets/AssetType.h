#pragma once

#include <string>

#include "platform/assets/Asset.h"
#include "platform/di/TypeName.h"

namespace platform {

// An asset type carried through type-erased loads: its name and a test of an asset against it.
struct AssetType {
    std::string name;
    bool (*matches)(const Asset& asset) = nullptr;

    template <class T>
    static AssetType Of() {
        return AssetType{TypeName<T>(), [](const Asset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; }};
    }
};

}  // namespace platform
