#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {

// Which localized text: a string table (empty: the default one) and an entry key in it.
struct LocalizedStringReference {
    std::string tableReference;
    std::string tableEntryReference;
};

// Writes the localized text of its entry into the Text on its own object when enabled, when the
// reference changes while enabled, and whenever the selected locale changes; it stops listening
// while disabled. An empty entry writes nothing.
class LocalizeStringEvent : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    const LocalizedStringReference& StringReference() const { return reference_; }
    void SetStringReference(LocalizedStringReference reference);
    void SetTable(std::string tableReference);
    void SetEntry(std::string tableEntryReference);

    // Writes the text now (when enabled); a missing Text is a warning.
    void RefreshString();

private:
    LocalizedStringReference reference_;
    Event<>::ListenerId localeListener_ = 0;  // 0 while disabled
};

}  // namespace platform
