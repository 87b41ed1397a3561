#pragma once

#include <string>

namespace bundles {

// A scene named by its path and the editor's identifier of its file.
struct SceneAssetPath {
    std::string Scene;
    std::string Guid;

    // The record's validation hook: a scene path needs no check.
    void OnValidate() {}
};

}  // namespace bundles
