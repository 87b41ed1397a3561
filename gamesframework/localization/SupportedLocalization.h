#pragma once

#include <string>
#include <vector>

#include "gamesframework/localization/GameLocalization.h"
#include "platform/assets/Asset.h"

namespace gamesframework {

// The languages a game offers, each with its audio collection.
class SupportedLocalization : public platform::Asset {
public:
    explicit SupportedLocalization(std::string name = {}) : Asset(std::move(name)) {}

    const std::vector<GameLocalization>& Localizations() const { return _localizations; }

    std::vector<GameLocalization> _localizations;
};

}  // namespace gamesframework
