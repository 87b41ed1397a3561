#pragma once

#include "gamesframework/localization/LocalizedText.h"
#include "gamesframework/localization/LocationProvider.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gamesframework {

// Sets the UI text on its own object, when created, to the text of its key in its own language.
class TextLocalization : public platform::Component {
public:
    void Construct(LocationProvider& provider);

    void Awake() override;

    LocalizedText _key;

private:
    platform::Ref<LocationProvider> locationProvider_;
};

}  // namespace gamesframework
