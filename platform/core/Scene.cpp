/*
 * Owns a scene's root objects through unique_ptr and lends them out as plain pointers and
 * references. Roots enter through AddRoot and leave with their ownership through DetachRoot. The
 * destructor and DestroyNow share one teardown, which empties the roots before it drops the
 * container and the installers.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"

namespace platform {

Scene::Scene(std::string name) : Object(std::move(name)) {}

Scene::~Scene() { DestroyAllObjects(); }

// The list is a copy, so creating or destroying roots does not disturb a caller that loops over
// it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) roots.push_back(root.get());
    return roots;
}

GameObject& Scene::CreateGameObject(std::string name) { return AddRoot(GameObject::Make(std::move(name), *this, nullptr, false)); }

void Scene::DestroyNow() {
    DestroyAllObjects();
    loaded_ = false;
}

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object) {
    roots_.push_back(std::move(object));
    return *roots_.back();
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& root) { return root.get() == &object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> detached = std::move(*it);
    roots_.erase(it);
    return detached;
}

// Nothing here pops the list: the loop ends because destroying a root takes it out of roots_.
void Scene::DestroyAllObjects() {
    // Objects go before the container their components were injected from.
    while (!roots_.empty()) Object::DestroyImmediate(roots_.back().get());
    container_.reset();
    installers_.clear();
}

}  // namespace platform
