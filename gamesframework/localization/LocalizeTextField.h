#pragma once

#include <string>
#include <vector>

#include "gamesframework/localization/LocationProvider.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace gamesframework {

// Fills UI texts from the provider's table when it starts, each in the current language filtered
// by the registered supported-language resolver (or the plain current language without one).
class LocalizeTextField : public platform::Component {
public:
    // One text element and the key of its text.
    struct LocalizationField {
        platform::Ref<platform::Text> textField;
        std::string localizationKey;
    };

    void Construct(logger::TbLogger& logger, LocationProvider& provider);

    void Start() override;

    std::vector<LocalizationField> _localizationFields;

private:
    logger::TbLogger* logger_ = nullptr;
    platform::Ref<LocationProvider> locationProvider_;
};

}  // namespace gamesframework
