#pragma once

#include <string>

namespace platform {
class LocalizeStringEvent;
}

namespace gamesframework {

class LocalizeStringEventExtensions {
public:
    LocalizeStringEventExtensions() = delete;

    // Points the localized text at an entry of a string table (empty: the default table); the text
    // updates at once when the component is enabled.
    static void SetStringReference(platform::LocalizeStringEvent& localizeStringEvent, const std::string& tableReference,
                                   const std::string& entryReference);
};

}  // namespace gamesframework
