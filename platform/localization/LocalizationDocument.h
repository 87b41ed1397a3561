#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/localization/LocalizationContent.h"
#include "platform/util/Json.h"

namespace platform {

// The localization document, a data asset of the content: the locales, the fallback locale, the
// default table names and the string and asset tables. Read whole and checked before it is used:
//
//   {"locales": [{"code": "en", "name": "English"}, ...],        at least one, codes unique
//    "fallbackLocale": "en",                                      optional; one of the codes
//    "defaultStringTable": "Strings", "defaultAssetTable": "Assets",  tables of those names must exist
//    "stringTables": {"Strings": {"en": {"key": "text"}, ...}},
//    "assetTables": {"Assets": {"en": {"key": "content address"}, ...}}}
//
// Tables are keyed by listed locale codes (a locale may be left out); keys and addresses are not empty.
class LocalizationDocument : public Asset {
public:
    static constexpr const char* kDataType = "LocalizationDocument";

    explicit LocalizationDocument(LocalizationContent content) : Asset(""), content_(std::move(content)) {}

    const LocalizationContent& Content() const { return content_; }

    // Throws LocalizationError naming the first fault and where it is; unknown keys are faults too.
    static LocalizationContent Read(const Json& json);
    // The content system's reader of the data type.
    static std::shared_ptr<Asset> ReadAsset(const Json& json, const std::function<std::string(const std::string&)>& bundleFile);

private:
    LocalizationContent content_;
};

}  // namespace platform
