#pragma once

namespace platform {

class Container;

// Adds a group of bindings to a container.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace platform
