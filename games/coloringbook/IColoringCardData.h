#pragma once

#include <memory>
#include <string>

namespace games::coloringbook {

class ColoringBookPagesList;

// The chosen pack and page, shared by the game's three screens.
class IColoringCardData {
public:
    virtual ~IColoringCardData() = default;
    virtual const std::string& PackId() const = 0;
    virtual const std::string& CardId() const = 0;
    virtual void SetCardId(std::string cardId) = 0;
    virtual const std::shared_ptr<ColoringBookPagesList>& PagesList() const = 0;
    virtual void SetPackData(std::string packId, std::shared_ptr<ColoringBookPagesList> pagesList) = 0;
};

}  // namespace games::coloringbook
