#pragma once

#include <functional>
#include <string>

#include "platform/tasks/Task.h"

namespace gamesframework {

// Receives a load's completion fraction 0..1.
using ProgressCallback = std::function<void(float)>;

// Scene flow of the open game: one game scene at a time, with a history, a loading screen and the
// back button. Scene changes refused while another runs, or once the game closes, yield false at once.
class IGameSceneManager {
public:
    virtual ~IGameSceneManager() = default;

    virtual const std::string& CurrentScene() const = 0;
    virtual void AddBackButtonListener(std::function<void()> action) = 0;
    virtual platform::Task<bool> LoadGameScene(std::string sceneName, bool shouldSaveHistory, bool hideBackButton,
                                               ProgressCallback progress = {}) = 0;
    virtual platform::Task<bool> ReloadCurrentScene() = 0;
    virtual platform::Task<bool> LoadPreviousScene() = 0;
    // Closes the game; the caller does not wait.
    virtual void CloseGame() = 0;
    virtual platform::Task<bool> LoadEntryScene(std::string sceneName, ProgressCallback progress = {}) = 0;
    virtual platform::Task<bool> UnloadEntryScene(std::string sceneName) = 0;
};

}  // namespace gamesframework
