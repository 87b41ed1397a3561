/*
 * Keeps a list of language codes, each with a shared text asset. Nothing here enforces unique
 * codes or non-null assets, so a reader of Data() has to allow for both.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/TextAsset.h"

namespace gamesframework {

// One text asset per language code.
class LocalizationCollection : public platform::Asset {
public:
    struct LanguageEntry {
        const std::string& Language() const { return _language; }
        const std::shared_ptr<platform::TextAsset>& Asset() const { return _asset; }

        std::string _language;
        std::shared_ptr<platform::TextAsset> _asset;
    };

    explicit LocalizationCollection(std::string name = {}) : platform::Asset(std::move(name)) {}

    const std::vector<LanguageEntry>& Data() const { return _data; }

    // Growing this list can invalidate references to entries obtained through Data().
    std::vector<LanguageEntry> _data;
};

}  // namespace gamesframework
