#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gamesframework/localization/LanguageStringInfo.h"
#include "gamesframework/localization/LocationProvider.h"
#include "logger/TbLogger.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace gamesframework {

// A UI image that, when it starts, shows the sprite of the current language (filtered by the
// registered supported-language resolver): localizedSprites holds one sprite per entry of the
// info's languageStrings, in the same order. Whatever fails keeps the sprite set in its data.
class LocalizableImage : public platform::Image {
public:
    void Construct(logger::TbLogger& logger, LocationProvider& provider);

    void Start() override;

    std::shared_ptr<LanguageStringInfo> languageStringInfo;
    // An entry may be null: that language keeps the default sprite.
    std::vector<std::shared_ptr<platform::Sprite>> localizedSprites;

private:
    logger::TbLogger* logger_ = nullptr;
    platform::Ref<LocationProvider> locationProvider_;
};

}  // namespace gamesframework
