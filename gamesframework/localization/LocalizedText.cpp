/*
 * Looks the text up in the provider on each call, so no copy is kept here.
 */
#include "gamesframework/localization/LocalizedText.h"

#include "gamesframework/localization/LocationProvider.h"

namespace gamesframework {

std::string LocalizedText::GetValue(const LocationProvider* locationProvider) const {
    return locationProvider ? locationProvider->GetString(_language, _key) : std::string();
}

}  // namespace gamesframework
