/*
 * Replaces an image's default sprite with the one for the current language. Start gets a language
 * code from the provider, finds its position in languageStrings and takes the sprite at the same
 * position in localizedSprites. Each step that fails logs a message and returns before the sprite
 * is assigned. Construct has to run before Start, which otherwise keeps the default sprite.
 */
#include "gamesframework/localization/LocalizableImage.h"

#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void LocalizableImage::Construct(logger::TbLogger& logger, LocationProvider& provider) {
    logger_ = &logger;
    locationProvider_ = &provider;
}

void LocalizableImage::Start() {
    platform::Image::Start();
    const std::string prefix = "[LocalizableImage] Image " + GetGameObject().Name() + ": ";
    if (!logger_ || !locationProvider_) {
        platform::EngineLog::Error(prefix + "has no location provider, keeping default sprite");
        return;
    }
    const std::string language = locationProvider_->ChooseLanguage(*logger_, "[LocalizableImage] error getting language with fallback: ");
    if (!languageStringInfo || languageStringInfo->LanguagesAvailable().empty()) {
        logger_->LogError(prefix + "languageStringInfo is " + (languageStringInfo ? "empty" : "invalid"));
        return;
    }
    const int index = languageStringInfo->GetIndexByCode(language);
    // -1 means that no pair has this code; an index past the end means fewer sprites than pairs,
    // such as index 2 with two sprites.
    if (index < 0 || static_cast<size_t>(index) >= localizedSprites.size()) {
        logger_->LogError(prefix + "invalid index for language code " + language + ", keeping default sprite");
        return;
    }
    if (const std::shared_ptr<platform::Sprite>& localized = localizedSprites[static_cast<size_t>(index)]) {
        sprite = localized;
        return;
    }
    logger_->LogWarning(prefix + "no reference for locale " + language + ", keeping default sprite");
}

}  // namespace gamesframework
