/*
 * Passes a language choice to the localization manager after announcing it to the mobile app, so
 * the message goes out even if the selection then fails.
 */
#include "host/LanguageHandler.h"

namespace host {

void LanguageHandler::Construct(IReactNativeMessenger& messenger, gamesframework::ILocalizationManager& localizationManager) {
    messenger_ = &messenger;
    localizationManager_ = &localizationManager;
}

void LanguageHandler::SetLanguage(const std::string& language) {
    messenger_->SendMessageToMobileApp("Setting SelectedLocale to " + language);
    localizationManager_->SelectLocale(language);
}

}  // namespace host
