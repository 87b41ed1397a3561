#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Component;
class Container;
class RectTransform;
class Scene;

// An object in a scene: a name, a tag, a layer, an active flag, a transform and components it owns.
// Children are owned by their parent, root objects by their scene.
class GameObject : public Object {
public:
    // A new root object in the active scene, awake at once.
    static GameObject& Create(std::string name);
    ~GameObject() override;

    Transform& GetTransform() { return *transform_; }
    const Transform& GetTransform() const { return *transform_; }
    // Null for an object that is not a UI object. (Defined with the UI, in RectTransform.cpp.)
    RectTransform* GetRectTransform() const;
    // Makes this a UI object: its Transform is replaced by a RectTransform with the same local pose,
    // children and identity (a Ref to the old Transform reads null afterwards). Returns the existing
    // one when the object has it already. Adding a UI component does this by itself.
    RectTransform& AddRectTransform();
    Scene& GetScene() const { return *scene_; }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // A new child, awake at once when this object is.
    GameObject& AddChild(std::string name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Lookups over every loaded scene; only active objects are found.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Objects built by a scene or prefab recipe stay dormant (no hooks run) until injected and woken.
    bool IsDormant() const { return dormant_; }

protected:
    void DestroyNow() override;

private:
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend class ComponentLifecycle;
    friend class ObjectBuilder;
    friend class SceneManager;

    GameObject(std::string name, Scene& scene, GameObject* parent, bool dormant);
    static std::unique_ptr<GameObject> Make(std::string name, Scene& scene, GameObject* parent, bool dormant);

    bool EffectivelyActive() const;
    // Tells the parent's transform that its list of children changed.
    void NotifyParentOfChildChange() const;
    // Without wake the component stays asleep until its creator has injected it.
    void AttachComponent(std::unique_ptr<Component> component, void (*inject)(Component&, Container&), bool wake = true);
    void RemoveComponent(Component& component);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    std::unique_ptr<GameObject> DetachFromOwner();
    void Reparent(GameObject* newParent);
    void MoveToScene(Scene& scene);
    void SetSceneRecursive(Scene& scene);
    size_t SiblingIndex() const;
    void MoveToSiblingIndex(size_t index);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::unique_ptr<Transform> transform_;
    Scene* scene_;
    GameObject* parent_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool dormant_;
    bool destroying_ = false;
};

}  // namespace platform

#include "platform/core/Component.h"
#include "platform/di/Container.h"

namespace platform {

// Moves a root object to the scene that survives scene loads.
void KeepThroughSceneLoads(GameObject& object);

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    AttachComponent(std::move(component), [](Component& c, Container& container) { container.Inject(static_cast<T&>(c)); });
    return result;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) result.push_back(typed);
    }
    return result;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T& Container::InstantiatePrefabForComponent(std::string_view prefab, Transform* parent) {
    GameObject& instance = InstantiatePrefab(prefab, parent);
    if (T* component = instance.GetComponent<T>()) return *component;
    Object::DestroyImmediate(&instance);
    throw InjectionError("The prefab '" + std::string(prefab) + "' has no " + TypeName<T>() + " on its root");
}

template <class T>
T& Container::InstantiatePrefabForComponentForLife(std::string_view prefab) {
    T& component = InstantiatePrefabForComponent<T>(prefab, nullptr);
    if (instanceHome_) {
        instanceHome_(component.GetGameObject());
    } else if (!Parent()) {
        KeepThroughSceneLoads(component.GetGameObject());
    }
    return component;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace platform
