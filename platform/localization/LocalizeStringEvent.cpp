/*
 * Keeps the Text on the same object in step with the entry that reference_ names. The setters,
 * OnEnable and the locale listener all end in RefreshString, which does the writing. A nonzero
 * localeListener_ doubles as the enabled flag, so a setter called while disabled only stores its
 * value, and the next OnEnable writes it.
 */
#include "platform/localization/LocalizeStringEvent.h"

#include "platform/core/EngineServices.h"
#include "platform/localization/LocalizationTables.h"
#include "platform/ui/Text.h"
#include "platform/util/EngineLog.h"

namespace platform {

void LocalizeStringEvent::OnEnable() {
    // Must precede RefreshString, which does nothing while the id is 0. The listener captures
    // `this`, so OnDisable has to remove it.
    localeListener_ = EngineServices::Current().Localization().SelectedLocaleChanged().AddListener([this] { RefreshString(); });
    RefreshString();
}

void LocalizeStringEvent::OnDisable() {
    EngineServices::Current().Localization().SelectedLocaleChanged().RemoveListener(localeListener_);
    localeListener_ = 0;
}

void LocalizeStringEvent::SetStringReference(LocalizedStringReference reference) {
    reference_ = std::move(reference);
    RefreshString();
}

void LocalizeStringEvent::SetTable(std::string tableReference) {
    reference_.tableReference = std::move(tableReference);
    RefreshString();
}

void LocalizeStringEvent::SetEntry(std::string tableEntryReference) {
    reference_.tableEntryReference = std::move(tableEntryReference);
    RefreshString();
}

void LocalizeStringEvent::RefreshString() {
    if (localeListener_ == 0 || reference_.tableEntryReference.empty()) return;
    Text* text = GetComponent<Text>();
    if (!text) {
        EngineLog::Warning("LocalizeStringEvent on '" + GetGameObject().Name() + "': there is no Text to write the entry '" +
                           reference_.tableEntryReference + "' into");
        return;
    }
    LocalizationTables& tables = EngineServices::Current().Localization();
    // Fills the tables on first use; later calls return at once.
    tables.Initialize();
    text->text = tables.GetString(reference_.tableReference, reference_.tableEntryReference);
}

}  // namespace platform
