#pragma once

#include "bundles/ResourceAsset.h"
#include "gamesframework/localization/Language.h"

namespace gamesframework {

// A language and the handle of its audio collection.
class GameLocalization {
public:
    gamesframework::Language::LanguageEnum Language() const { return _language; }
    const bundles::ResourceAsset& AudioCollection() const { return _audioCollection; }

    gamesframework::Language::LanguageEnum _language = gamesframework::Language::LanguageEnum::English;
    bundles::ResourceAsset _audioCollection;
};

}  // namespace gamesframework
