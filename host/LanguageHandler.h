/*
 * Declares the language switch that a game launch goes through, with an interface so that the
 * scene loader does not depend on localization or messaging directly.
 */
#pragma once

#include <string>

#include "gamesframework/shell/ILocalizationManager.h"
#include "host/ReactNativeMessenger.h"

namespace host {

class ILanguageHandler {
public:
    virtual ~ILanguageHandler() = default;
    virtual void SetLanguage(const std::string& language) = 0;
};

// Tells the host which locale is being selected, then selects it.
class LanguageHandler : public ILanguageHandler {
public:
    // Stores addresses only: both services must outlive this object and be set before SetLanguage
    // is called.
    void Construct(IReactNativeMessenger& messenger, gamesframework::ILocalizationManager& localizationManager);
    void SetLanguage(const std::string& language) override;

private:
    IReactNativeMessenger* messenger_ = nullptr;
    gamesframework::ILocalizationManager* localizationManager_ = nullptr;
};

}  // namespace host
