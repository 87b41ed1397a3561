/*
 * Adapts the shared game handler to the coloring book by overriding just the installer scene's
 * name.
 */
#pragma once

#include "gamesframework/sceneflow/AbstractGameHandler.h"

namespace games::coloringbook {

// The coloring book's handler.
class ColoringBookHandler : public gamesframework::AbstractGameHandler {
public:
    using AbstractGameHandler::AbstractGameHandler;
    std::string GameInstallerScene() const override;
};

}  // namespace games::coloringbook
