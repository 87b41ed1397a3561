/*
 * Keeps the chosen pack and card in memory; until they are set, the ids are empty and the pages
 * list is null, which readers have to check for.
 */
#pragma once

#include "games/coloringbook/IColoringCardData.h"

namespace games::coloringbook {

class ColoringCardData : public IColoringCardData {
public:
    const std::string& PackId() const override { return packId_; }
    const std::string& CardId() const override { return cardId_; }
    void SetCardId(std::string cardId) override { cardId_ = std::move(cardId); }
    const std::shared_ptr<ColoringBookPagesList>& PagesList() const override { return pagesList_; }
    // Replaces id and list together, so they stay a pair; the card id keeps its value.
    void SetPackData(std::string packId, std::shared_ptr<ColoringBookPagesList> pagesList) override {
        packId_ = std::move(packId);
        pagesList_ = std::move(pagesList);
    }

private:
    std::string packId_;
    std::string cardId_;
    std::shared_ptr<ColoringBookPagesList> pagesList_;
};

}  // namespace games::coloringbook
