/*
 * Fills the Text on the component's own object once, in Awake, from its key and the provider
 * handed over by Construct, which therefore has to run first.
 */
#include "gamesframework/localization/TextLocalization.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/util/EngineLog.h"

namespace gamesframework {

void TextLocalization::Construct(LocationProvider& provider) { locationProvider_ = &provider; }

void TextLocalization::Awake() {
    platform::Text* text = GetComponent<platform::Text>();
    if (!text) {
        platform::EngineLog::Error("[TextLocalization] The object '" + GetGameObject().Name() + "' has no Text to localize");
        // Without a Text there is nowhere to write, so the key is not looked up.
        return;
    }
    if (!locationProvider_) {
        platform::EngineLog::Error("[TextLocalization] The TextLocalization on '" + GetGameObject().Name() +
                                   "' has no location provider; its text is left empty");
    }
    text->text = _key.GetValue(locationProvider_.Get());
}

}  // namespace gamesframework
