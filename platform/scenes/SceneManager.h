#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/reactive/Subject.h"
#include "platform/scenes/SceneRegistry.h"
#include "platform/tasks/AsyncOperation.h"

namespace platform {

class Container;
class GameObject;

enum class LoadSceneMode { Single, Additive };

struct SceneLoadParameters {
    LoadSceneMode mode = LoadSceneMode::Single;
    // Runs on the new scene's container before the scene's own installers.
    std::function<void(Container&)> extraBindings;
    // The parent of the scene's container. Null: for a single load the application container, for an
    // additive load the active scene's container (the scene that a game's own scenes belong to).
    Container* parentContainer = nullptr;
};

struct SceneLoadedEvent {
    Scene* scene;
    LoadSceneMode mode;
};

// Loads scenes from their recipes, single (replacing every loaded scene) or additive, asynchronously:
// a request completes in the scene step of the frame loop. A scene load builds the objects asleep,
// makes the scene's container (extra bindings, then installers), injects every component, then wakes
// the objects. While a scene is built it is the active scene, so what its recipe and its bindings
// create belongs to it. Objects moved to the persistent scene survive every load.
class SceneManager {
public:
    SceneManager(const SceneRegistry& registry, Container& applicationContainer);
    ~SceneManager();

    AsyncOperation<Ref<Scene>> LoadSceneAsync(std::string name, SceneLoadParameters parameters = {});
    AsyncOperation<void> UnloadSceneAsync(Scene& scene);
    AsyncOperation<void> UnloadSceneAsync(std::string_view name);

    // The persistent scene stands in while no scene is loaded (at shutdown).
    Scene& ActiveScene() const { return active_ ? *active_ : *persistent_; }
    void SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name) const;
    size_t SceneCount() const { return scenes_.size(); }
    Scene& GetSceneAt(size_t index) const;
    // Every loaded scene followed by the persistent one.
    std::vector<Scene*> AllScenes() const;

    void DontDestroyOnLoad(GameObject& object);
    // Moves the object's root into the scene, which then owns it and unloads it with itself.
    void MoveGameObjectToScene(GameObject& object, Scene& scene);

    Subject<SceneLoadedEvent>& SceneLoaded() { return sceneLoaded_; }
    Subject<Scene*>& SceneUnloaded() { return sceneUnloaded_; }

    // The frame loop's scene step: runs the requests made before it.
    void ProcessRequests();
    // Shutdown: every scene, the persistent one too, ends.
    void UnloadEverything();

private:
    // A load (with a recipe) or an unload (with a scene), run in the order they were asked for.
    struct Request {
        bool isLoad = false;
        std::string name;
        SceneLoadParameters parameters;
        AsyncOperation<Ref<Scene>> loadOperation;
        Ref<Scene> unloadScene;
        AsyncOperation<void> unloadOperation;
    };

    void Load(Request& request);
    std::unique_ptr<Scene> Build(const SceneRecipe& recipe, const Request& request);
    Container& ParentFor(const SceneLoadParameters& parameters) const;
    void Unload(Request& request);
    void Remove(Scene& scene);
    void RemoveAllLoaded();
    bool IsLoaded(const Scene& scene) const;

    const SceneRegistry& registry_;
    Container& applicationContainer_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Request> requests_;
    std::vector<Request> processing_;
    Subject<SceneLoadedEvent> sceneLoaded_;
    Subject<Scene*> sceneUnloaded_;
};

}  // namespace platform
