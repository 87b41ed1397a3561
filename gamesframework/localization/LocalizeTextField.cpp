/*
 * Fills a list of UI texts once, in Start, by choosing a language and reading each key from the
 * provider's table. Construct has to run first, or the texts stay unchanged.
 */
#include "gamesframework/localization/LocalizeTextField.h"

#include "gamesframework/localization/LocalizedText.h"
#include "platform/core/GameObject.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void LocalizeTextField::Construct(logger::TbLogger& logger, LocationProvider& provider) {
    logger_ = &logger;
    locationProvider_ = &provider;
}

void LocalizeTextField::Start() {
    if (!logger_ || !locationProvider_) {
        platform::EngineLog::Error("[LocalizedTextField] The LocalizeTextField on '" + GetGameObject().Name() +
                                   "' has no location provider; its texts stay as they are");
        return;
    }
    for (size_t i = 0; i < _localizationFields.size(); ++i) {
        const LocalizationField& field = _localizationFields[i];
        // The language is chosen again for each field, so without a registered resolver the
        // warning is repeated per field.
        const std::string language =
            locationProvider_->ChooseLanguage(*logger_, "[LocalizedTextField] error getting langauge with fallback: ");
        if (!field.textField) {
            logger_->LogError("[LocalizedTextField] The field " + std::to_string(i) + " (key " + field.localizationKey + ") of '" +
                              GetGameObject().Name() + "' has no text element");
            // A field without a text element does not stop the ones after it.
            continue;
        }
        // A key that is not in the table replaces the old text with the provider's "Not Found"
        // message.
        field.textField->text = LocalizedText(field.localizationKey, language).GetValue(locationProvider_.Get());
    }
}

}  // namespace gamesframework
