#include "platform/localization/LocalizationTables.h"

#include "platform/util/EngineLog.h"

namespace platform {

void LocalizationTables::AddLocale(std::string code, std::string name) {
    for (const LocaleIdentifier& locale : locales_) {
        if (locale.code == code) {
            EngineLog::Warning("Localization: the locale '" + code + "' is listed twice; the first stays");
            return;
        }
    }
    locales_.push_back(LocaleIdentifier{std::move(code), std::move(name)});
}

void LocalizationTables::SelectLocale(std::optional<size_t> index) {
    if (index && *index >= locales_.size()) {
        EngineLog::Error("Localization: there is no locale at index " + std::to_string(*index));
        return;
    }
    selected_ = index;
}

}  // namespace platform
