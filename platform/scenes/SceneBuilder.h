#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/di/Container.h"
#include "platform/di/Installer.h"

namespace platform {

class GameObject;
class Scene;

// What a scene recipe works with: it creates the scene's objects (asleep until the scene is injected)
// and lists the scene's installers in the order they run. An installer the scene owns is injected
// (its Construct, if it has one) just before it runs, so it may use what the installers before it bound.
class SceneBuilder {
public:
    explicit SceneBuilder(Scene& scene) : scene_(scene) {}

    Scene& GetScene() const { return scene_; }
    GameObject& CreateObject(std::string name);

    // An installer that lives elsewhere in the scene (for example a component).
    void AddInstaller(Installer& installer) { installers_.push_back({&installer, nullptr}); }
    // An installer owned by the scene: it lives as long as the scene, so what it binds by reference stays valid.
    template <class T, class... Args>
    T& AddInstaller(Args&&... args) {
        auto installer = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *installer;
        installers_.push_back({installer.get(), Container::InjectorFor<T>()});
        owned_.push_back(std::move(installer));
        return result;
    }

    // Runs the listed installers on the scene's container, in list order.
    void Install(Container& container) const;
    std::vector<std::unique_ptr<Installer>> TakeOwnedInstallers() { return std::move(owned_); }

private:
    struct ListedInstaller {
        Installer* installer;
        Container::InjectFn inject;  // null for an installer that lives elsewhere (it is injected there)
    };

    Scene& scene_;
    std::vector<ListedInstaller> installers_;
    std::vector<std::unique_ptr<Installer>> owned_;
};

}  // namespace platform
