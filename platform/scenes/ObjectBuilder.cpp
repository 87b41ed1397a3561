/*
 * Creates objects dormant, so that recipes and injection can finish before any of them wakes.
 * Instantiate takes the whole path: find the recipe, make a root, run the recipe on it, inject,
 * wake. The two functions at the end lead into it and differ in whether a container is passed.
 */
#include "platform/scenes/ObjectBuilder.h"

#include <stdexcept>

#include "platform/core/ComponentLifecycle.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/di/Container.h"
#include "platform/scenes/SceneManager.h"
#include "platform/scenes/SceneRegistry.h"

namespace platform {

GameObject& ObjectBuilder::CreateSleepingRoot(Scene& scene, std::string name) {
    return scene.AddRoot(GameObject::Make(std::move(name), scene, nullptr, true));
}

GameObject& ObjectBuilder::CreateSleepingChild(GameObject& parent, std::string name) {
    parent.children_.push_back(GameObject::Make(std::move(name), *parent.scene_, &parent, true));
    return *parent.children_.back();
}

void ObjectBuilder::InjectTree(GameObject& root, Container& container) {
    // Goes by index and reads the size again each round, because an injected component may add
    // components or children and so reallocate these vectors. What is appended meanwhile is
    // injected too. A parent's components come before its children's.
    for (size_t i = 0; i < root.components_.size(); ++i) {
        Component& component = *root.components_[i];
        if (component.inject_) component.inject_(component, container);
    }
    for (size_t i = 0; i < root.children_.size(); ++i) InjectTree(*root.children_[i], container);
}

void ObjectBuilder::Wake(GameObject& root) {
    root.dormant_ = false;
    ComponentLifecycle::RefreshTree(root);
}

GameObject& ObjectBuilder::Instantiate(std::string_view prefab, Transform* parent, Container* container) {
    EngineServices& engine = EngineServices::Current();
    const PrefabRecipe* recipe = engine.Prefabs().Find(prefab);
    // Thrown before any object is made, so an unknown name leaves the scene as it was.
    if (!recipe) throw std::invalid_argument("Instantiate: no prefab named '" + std::string(prefab) + "'");

    std::string name = std::string(prefab) + "(Clone)";
    GameObject& root = parent ? CreateSleepingChild(parent->GetGameObject(), std::move(name))
                              : CreateSleepingRoot(engine.GetSceneManager().ActiveScene(), std::move(name));
    try {
        (*recipe)(root);
        if (container) InjectTree(root, *container);
    } catch (...) {
        // The root is already attached to its parent or scene, so it has to be destroyed
        // explicitly before the error goes on.
        Object::DestroyImmediate(&root);
        throw;
    }
    Wake(root);
    return root;
}

GameObject& Container::InstantiatePrefab(std::string_view prefab, Transform* parent) {
    return ObjectBuilder::Instantiate(prefab, parent, this);
}

GameObject& Instantiate(std::string_view prefab, Transform* parent) { return ObjectBuilder::Instantiate(prefab, parent, nullptr); }

}  // namespace platform
