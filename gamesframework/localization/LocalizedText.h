#pragma once

#include <string>
#include <utility>

namespace gamesframework {

class LocationProvider;

// A key of the provider's text table together with the language to read it in.
class LocalizedText {
public:
    LocalizedText() = default;
    LocalizedText(std::string key, std::string language) : _key(std::move(key)), _language(std::move(language)) {}

    const std::string& Key() const { return _key; }
    // The provider's text for the key in the language; "" without a provider.
    std::string GetValue(const LocationProvider* locationProvider) const;

    std::string _key;
    std::string _language;
};

}  // namespace gamesframework
