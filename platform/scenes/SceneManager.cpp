/*
 * Queues scene loads and unloads and carries them out in ProcessRequests. A load builds the new
 * scene apart from the others, and only when that succeeds are old scenes removed, the new one
 * listed and woken, and listeners told. scenes_ owns the loaded scenes; active_ points at one of
 * them or is null, except during Build, when it points at the scene being made. The persistent
 * scene is held outside scenes_, so removing the loaded ones leaves it alone.
 */
#include "platform/scenes/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/scenes/SceneBuilder.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform {
namespace {

class SceneLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Logs the message and returns an operation that has already failed, so a refused request is
// reported through the same kind of handle as a queued one.
template <class Operation>
Operation FailedOperation(const std::string& message) {
    EngineLog::Error(message);
    Operation operation;
    operation.Fail(std::make_exception_ptr(SceneLoadError(message)));
    return operation;
}

}  // namespace

// Starts with an empty loaded scene, so there is an active one before the first load. The
// persistent scene is flagged loaded, which lets objects be moved into it, but it is not in
// scenes_, so IsLoaded is false for it and it can be neither unloaded nor made active.
SceneManager::SceneManager(const SceneRegistry& registry, Container& applicationContainer)
    : registry_(registry), applicationContainer_(applicationContainer), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    persistent_->loaded_ = true;
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    scenes_.back()->loaded_ = true;
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() { UnloadEverything(); }

AsyncOperation<Ref<Scene>> SceneManager::LoadSceneAsync(std::string name, SceneLoadParameters parameters) {
    if (!registry_.Contains(name)) {
        return FailedOperation<AsyncOperation<Ref<Scene>>>("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
    }
    Request request;
    request.isLoad = true;
    request.name = std::move(name);
    request.parameters = std::move(parameters);
    // Taken before the request is moved into the queue; the caller's handle is completed through
    // the one the request keeps.
    AsyncOperation<Ref<Scene>> operation = request.loadOperation;
    requests_.push_back(std::move(request));
    return operation;
}

AsyncOperation<void> SceneManager::UnloadSceneAsync(Scene& scene) {
    if (!IsLoaded(scene)) return FailedOperation<AsyncOperation<void>>("Scene '" + scene.Name() + "' cannot be unloaded: it is not loaded");
    if (scenes_.size() == 1) {
        return FailedOperation<AsyncOperation<void>>("Scene '" + scene.Name() + "' cannot be unloaded: it is the last loaded scene");
    }
    // A child container refers to its parent, so a scene whose container has children must outlast
    // them.
    if (scene.GetContainer() && scene.GetContainer()->HasChildren()) {
        return FailedOperation<AsyncOperation<void>>("Scene '" + scene.Name() +
                                                     "' cannot be unloaded: scenes loaded below it still use its container");
    }
    Request request;
    // Held as a Ref because the scene may be gone by the time the request runs; Unload checks for
    // that.
    request.unloadScene = Ref<Scene>(&scene);
    AsyncOperation<void> operation = request.unloadOperation;
    requests_.push_back(std::move(request));
    return operation;
}

AsyncOperation<void> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) return FailedOperation<AsyncOperation<void>>("Scene '" + std::string(name) + "' cannot be unloaded: it is not loaded");
    return UnloadSceneAsync(*scene);
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (!IsLoaded(scene)) {
        EngineLog::Error("SetActiveScene: scene '" + scene.Name() + "' is not loaded");
        return;
    }
    active_ = &scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : scenes_) {
        // Loading does not refuse a name already in use, so with duplicates the scene loaded
        // earliest is returned.
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

Scene& SceneManager::GetSceneAt(size_t index) const {
    if (index >= scenes_.size()) throw std::out_of_range("GetSceneAt: no loaded scene at index " + std::to_string(index));
    return *scenes_[index];
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> all;
    all.reserve(scenes_.size() + 1);
    for (const auto& scene : scenes_) all.push_back(scene.get());
    all.push_back(persistent_.get());
    return all;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) { object.MoveToScene(*persistent_); }

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    if (!scene.IsLoaded()) {
        EngineLog::Error("MoveGameObjectToScene: scene '" + scene.Name() + "' is not loaded; '" + object.Name() + "' stays where it is");
        return;
    }
    object.MoveToScene(scene);
}

void SceneManager::ProcessRequests() {
    // Requests made while these run wait for the next frame.
    std::swap(requests_, processing_);
    // A load or unload may call code that queues more requests. Those grow requests_, so the
    // vector being walked here is not reallocated.
    for (Request& request : processing_) {
        if (request.isLoad) {
            Load(request);
        } else {
            Unload(request);
        }
    }
    processing_.clear();
}

void SceneManager::Load(Request& request) {
    std::unique_ptr<Scene> built;
    // Nothing loaded has been removed yet, so a recipe, installer or injection that throws fails
    // this request and leaves the current scenes in place.
    try {
        built = Build(*registry_.Find(request.name), request);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        EngineLog::Error("Scene '" + request.name + "' failed to load: " + DescribeError(error));
        request.loadOperation.Fail(error);
        return;
    }

    const LoadSceneMode mode = request.parameters.mode;
    // The new scene is not in scenes_ yet, so it survives this.
    if (mode == LoadSceneMode::Single) RemoveAllLoaded();
    Scene& scene = *built;
    scenes_.push_back(std::move(built));
    scene.loaded_ = true;
    // An additive load becomes active only when there is no active scene.
    if (mode == LoadSceneMode::Single || !active_) active_ = &scene;

    for (GameObject* root : scene.GetRootGameObjects()) {
        // Waking one root can run code that destroys or wakes another, so each is checked just
        // before its turn.
        if (root->IsAlive() && root->IsDormant()) ObjectBuilder::Wake(*root);
    }
    try {
        // Comes after waking, so listeners see awake objects. A listener that throws is logged and
        // the load still succeeds.
        sceneLoaded_.OnNext(SceneLoadedEvent{&scene, mode});
    } catch (...) {
        EngineLog::Error("A scene-loaded listener of '" + scene.Name() + "' failed: " + DescribeError(std::current_exception()));
    }
    request.loadOperation.Succeed(Ref<Scene>(&scene));
}

// An explicit parent wins, then the active scene's container for an additive load, then the
// application's. An additive load over an active scene that has no container also ends at the
// application's.
Container& SceneManager::ParentFor(const SceneLoadParameters& parameters) const {
    if (parameters.parentContainer) return *parameters.parentContainer;
    if (parameters.mode == LoadSceneMode::Additive && active_ && active_->GetContainer()) return *active_->GetContainer();
    return applicationContainer_;
}

std::unique_ptr<Scene> SceneManager::Build(const SceneRecipe& recipe, const Request& request) {
    auto scene = std::make_unique<Scene>(request.name);
    // Must come before active_ changes: ParentFor reads active_, and the new scene has no
    // container yet, so an additive load would miss the current scene's container.
    Container& parent = ParentFor(request.parameters);
    Scene* previousActive = active_;
    active_ = scene.get();
    // Puts the old active scene back on return and on a throw alike. It is declared after scene,
    // so on a throw it runs before the half-built scene is freed and active_ is not left pointing
    // at it.
    struct RestoreActive {
        Scene*& active;
        Scene* previous;
        ~RestoreActive() { active = previous; }
    } restore{active_, previousActive};

    SceneBuilder builder(*scene);
    recipe(builder);
    // The scene takes ownership, while the builder's list keeps plain pointers. Moving the
    // unique_ptrs does not move the installers, so Install below can still use them.
    scene->installers_ = builder.TakeOwnedInstallers();
    scene->container_ = std::make_unique<Container>(&parent);
    Container& container = *scene->container_;
    // Sends objects to this scene even when another one is active by then. The plain pointer is
    // enough because the scene owns the container.
    container.SetInstanceHome([home = scene.get()](GameObject& object) { object.MoveToScene(*home); });
    if (request.parameters.extraBindings) request.parameters.extraBindings(container);
    builder.Install(container);
    // Runs after all the bindings are in, so components can be given anything the installers
    // bound.
    for (GameObject* root : scene->GetRootGameObjects()) ObjectBuilder::InjectTree(*root, container);
    return scene;
}

void SceneManager::Unload(Request& request) {
    Scene* scene = request.unloadScene.Get();
    // An earlier request in the same batch may have removed the scene, for example a single load
    // queued before this unload.
    if (!scene || !IsLoaded(*scene)) {
        request.unloadOperation.Fail(std::make_exception_ptr(SceneLoadError("The scene to unload is no longer loaded")));
        return;
    }
    Remove(*scene);
    request.unloadOperation.Succeed();
}

void SceneManager::Remove(Scene& scene) {
    // The objects end while the scene and its container still exist. Listeners then get a pointer
    // that is valid during the call, to a scene already emptied and marked as not loaded.
    scene.DestroyAllObjects();
    scene.loaded_ = false;
    try {
        sceneUnloaded_.OnNext(&scene);
    } catch (...) {
        EngineLog::Error("A scene-unloaded listener of '" + scene.Name() + "' failed: " + DescribeError(std::current_exception()));
    }
    // Frees the scene, so after this line the reference may only be compared by address.
    std::erase_if(scenes_, [&](const auto& loaded) { return loaded.get() == &scene; });
    // Falls back to the scene that has been loaded longest, or to null when none is left.
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

// Removes the newest first, so a scene loaded below another's container goes before the scene that
// owns it.
void SceneManager::RemoveAllLoaded() {
    while (!scenes_.empty()) Remove(*scenes_.back());
}

bool SceneManager::IsLoaded(const Scene& scene) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& loaded) { return loaded.get() == &scene; });
}

// Persistent objects end last, after those of the loaded scenes. The persistent scene itself
// stays, so ActiveScene still has something to return. The destructor calls this again, which then
// finds no scenes left to remove.
void SceneManager::UnloadEverything() {
    requests_.clear();
    RemoveAllLoaded();
    persistent_->DestroyAllObjects();
}

}  // namespace platform
