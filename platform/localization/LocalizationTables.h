#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct LocaleIdentifier {
    std::string code;  // e.g. "pt-BR"
    std::string name;
};

// The engine's localization: the available locales and the selected one (or none).
class LocalizationTables {
public:
    void AddLocale(std::string code, std::string name);
    const std::vector<LocaleIdentifier>& AvailableLocales() const { return locales_; }

    const LocaleIdentifier* SelectedLocale() const { return selected_ ? &locales_[*selected_] : nullptr; }
    // An index outside the list is refused with a log line and changes nothing.
    void SelectLocale(std::optional<size_t> index);

private:
    std::vector<LocaleIdentifier> locales_;
    std::optional<size_t> selected_;
};

}  // namespace platform
