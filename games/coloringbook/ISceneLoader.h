#pragma once

#include <memory>
#include <string>

namespace games::coloringbook {

class ColoringBookPageConfig;
class ColoringBookPagesList;

// Moves the child from a pack to its cards and from a card to the canvas.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    virtual void LoadCardSelection(std::shared_ptr<ColoringBookPagesList> packConfig) = 0;
    virtual void LoadColoringCanvas(std::string cardName, std::shared_ptr<ColoringBookPageConfig> pageConfig) = 0;
};

}  // namespace games::coloringbook
