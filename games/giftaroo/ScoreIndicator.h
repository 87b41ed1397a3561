#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace games::giftaroo {

// Writes the score into its text every frame.
class ScoreIndicator : public platform::Component {
public:
    platform::Ref<platform::Text> textField;
    std::string stringFormat = "0";

    void Update() override;
};

}  // namespace games::giftaroo
