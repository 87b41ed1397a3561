/*
 * Declares the component that turns the chosen pack into a screen of cards, from injected services
 * and references set on its template.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/coloringbook/ColoringBookCardCellData.h"
#include "games/coloringbook/IColoringCardData.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/di/Container.h"

namespace platform {
class LocalizeStringEvent;
class RectTransform;
}  // namespace platform

namespace games::coloringbook {

class ColoringBookPagesList;

// The card screen of the chosen pack: its localized name as the title and one card cell per page
// under `content`.
class ColoringBookCardSelectionController : public platform::Component {
public:
    platform::Ref<platform::RectTransform> content;
    // Prefab that InitializeCardCell instantiates for a page; its name also appears in the error
    // when that fails.
    std::string cellPrefab;
    platform::Ref<platform::LocalizeStringEvent> localizePackNameEvent;

    void Construct(IColoringCardData& cardData, gamesframework::AudioManager& audioManager,
                   ColoringBookCardCellData::Factory& cellDataFactory, platform::Container& container);

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void InitializeCardCell(int index);

private:
    platform::Routine FillAtEndOfFrame();

    // The injected pointers are not owned and stay null until Construct runs, which Awake and
    // Start test for.
    IColoringCardData* cardData_ = nullptr;
    gamesframework::AudioManager* audioManager_ = nullptr;
    ColoringBookCardCellData::Factory* cellDataFactory_ = nullptr;
    platform::Container* container_ = nullptr;
    // Taken from the card data in Awake; null means no pack was chosen.
    std::shared_ptr<ColoringBookPagesList> pagesList_;
    // Holds the page data in page order, emptied before a fill.
    std::vector<std::shared_ptr<ColoringBookCardCellData>> coloringBookCellData_;
};

}  // namespace games::coloringbook
