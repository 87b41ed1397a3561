#pragma once

#include <string>
#include <string_view>

namespace platform {

class Component;
class Container;
class GameObject;
class Scene;
class Transform;

// Builds object trees from recipes in two steps: the tree is made asleep, then every component is
// injected, then the tree wakes (Awake and OnEnable run). This is how scenes and prefabs get their
// services before their creation step.
class ObjectBuilder {
public:
    static GameObject& CreateSleepingRoot(Scene& scene, std::string name);
    static GameObject& CreateSleepingChild(GameObject& parent, std::string name);
    static void InjectTree(GameObject& root, Container& container);
    static void Wake(GameObject& root);

    // A prefab instance named prefab + "(Clone)" under parent (or a root of the active scene).
    // With a container its components are injected before they wake. Throws std::invalid_argument for
    // an unknown prefab; a recipe or injection error destroys the partial tree and is rethrown.
    static GameObject& Instantiate(std::string_view prefab, Transform* parent, Container* container);
};

// The prefab instance, awake and not yet started.
GameObject& Instantiate(std::string_view prefab, Transform* parent = nullptr);

}  // namespace platform
