/*
 * Fills in one level button, treating the child objects, their components and the unlocked sprite
 * as optional.
 */
#include "games/pipoloop/screens/LevelButtonScript.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace games::pipoloop {

void LevelButtonScript::Draw(int level, bool unlocked) const {
    const platform::Transform& root = GetTransform();
    if (platform::Transform* number = root.Find(kNumberName)) {
        if (auto* text = number->GetGameObject().GetComponent<platform::Text>()) text->SetText(std::to_string(level + 1));
    }
    // A locked button keeps the template's look. Nothing here restores the lock, so drawing an
    // unlocked button again as locked leaves it unlocked in appearance.
    if (!unlocked) return;
    if (platform::Transform* lock = root.Find(kLockName)) lock->GetGameObject().SetActive(false);
    if (auto* image = GetComponent<platform::Image>(); image && levelUnlocked) image->sprite = levelUnlocked;
}

}  // namespace games::pipoloop
