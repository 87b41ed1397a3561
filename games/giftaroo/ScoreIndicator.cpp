/*
 * Formats the static score with a configurable pattern, falls back to plain digits when the
 * pattern is rejected, and touches the text field only when the result differs from what it shows.
 */
#include "games/giftaroo/ScoreIndicator.h"

#include "games/giftaroo/ScoreAndLoseCondition.h"
#include "platform/ui/Text.h"
#include "platform/util/StringFormat.h"

namespace games::giftaroo {

void ScoreIndicator::Update() {
    platform::Text* text = textField.Get();
    if (!text) return;
    std::string shown;
    try {
        // The default stringFormat "0" builds the pattern "{0:0}".
        shown = platform::Format("{0:" + stringFormat + "}", ScoreAndLoseCondition::Score);
    } catch (const platform::FormatError&) {
        shown = std::to_string(ScoreAndLoseCondition::Score);  // a bad pattern shows the plain number
    }
    if (shown != text->text) text->SetText(std::move(shown));
}

}  // namespace games::giftaroo
