#pragma once

#include <string>
#include <utility>

#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace gamesframework {

// A UI text element and the key of its text (the stand-alone form of LocalizeTextField's record).
class LocalizationField {
public:
    const platform::Ref<platform::Text>& TextField() const { return _textField; }
    void SetTextField(platform::Ref<platform::Text> textField) { _textField = std::move(textField); }
    const std::string& LocalizationKey() const { return _localizationKey; }
    void SetLocalizationKey(std::string localizationKey) { _localizationKey = std::move(localizationKey); }

    platform::Ref<platform::Text> _textField;
    std::string _localizationKey;
};

}  // namespace gamesframework
