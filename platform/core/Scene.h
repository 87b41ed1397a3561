#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class Container;
class GameObject;
class Installer;

// A loaded scene: owns its root objects and, when it was loaded through the scene manager, its container.
class Scene : public Object {
public:
    explicit Scene(std::string name);
    ~Scene() override;

    bool IsLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t RootCount() const { return roots_.size(); }
    // The scene's container; null for scenes that were not loaded from a recipe.
    Container* GetContainer() const { return container_.get(); }

    // A new root object, awake at once.
    GameObject& CreateGameObject(std::string name);

protected:
    // Scenes end through the scene manager; this unloads the objects in place.
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class ObjectBuilder;

    GameObject& AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);
    void DestroyAllObjects();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::unique_ptr<Container> container_;
    std::vector<std::unique_ptr<Installer>> installers_;
    bool loaded_ = false;
};

}  // namespace platform
