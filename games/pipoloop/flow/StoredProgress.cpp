/*
 * Thin access to integer settings, where each call looks up the current engine's settings afresh
 * and keeps no copy.
 */
#include "games/pipoloop/flow/StoredProgress.h"

#include "platform/engine/Engine.h"
#include "platform/services/StoredSettings.h"

namespace games::pipoloop::StoredProgress {

bool Has(std::string_view key) { return platform::Engine::Current().Settings().HasKey(key); }

int Get(std::string_view key, int fallback) { return platform::Engine::Current().Settings().GetInt(key, fallback); }

void Store(std::string_view key, int value) {
    platform::StoredSettings& settings = platform::Engine::Current().Settings();
    settings.SetInt(key, value);
    // SetInt comes first so that this save includes the new value.
    settings.Save();
}

}  // namespace games::pipoloop::StoredProgress
