/*
 * Wraps the two names, table first and entry second, into one reference, so the component receives
 * both in a single call.
 */
#include "gamesframework/shell/LocalizeStringEventExtensions.h"

#include "platform/localization/LocalizeStringEvent.h"

namespace gamesframework {

void LocalizeStringEventExtensions::SetStringReference(platform::LocalizeStringEvent& localizeStringEvent,
                                                       const std::string& tableReference, const std::string& entryReference) {
    localizeStringEvent.SetStringReference({tableReference, entryReference});
}

}  // namespace gamesframework
