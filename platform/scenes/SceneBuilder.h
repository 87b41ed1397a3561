#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/di/Installer.h"

namespace platform {

class GameObject;
class Scene;

// What a scene recipe works with: it creates the scene's objects (asleep until the scene is injected)
// and lists the scene's installers in the order they run.
class SceneBuilder {
public:
    explicit SceneBuilder(Scene& scene) : scene_(scene) {}

    Scene& GetScene() const { return scene_; }
    GameObject& CreateObject(std::string name);

    // An installer that lives elsewhere in the scene (for example a component).
    void AddInstaller(Installer& installer) { installers_.push_back(&installer); }
    // An installer owned by the scene: it lives as long as the scene, so what it binds by reference stays valid.
    template <class T, class... Args>
    T& AddInstaller(Args&&... args) {
        auto installer = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *installer;
        installers_.push_back(installer.get());
        owned_.push_back(std::move(installer));
        return result;
    }

    const std::vector<Installer*>& Installers() const { return installers_; }
    std::vector<std::unique_ptr<Installer>> TakeOwnedInstallers() { return std::move(owned_); }

private:
    Scene& scene_;
    std::vector<Installer*> installers_;
    std::vector<std::unique_ptr<Installer>> owned_;
};

}  // namespace platform
