#pragma once

#include <string>
#include <utility>

namespace platform {

// One axis of the virtual input registry as the control that made it holds it: the control
// registers it, writes it and unregisters it, and while another control holds the name (the
// registration was refused) it changes nothing of the other's.
class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool Registered() const { return registered_; }

    // False when the registry refuses the name (it logs why).
    bool Register();
    void Unregister();
    void Update(float value) const;

private:
    std::string name_;
    bool registered_ = false;
};

}  // namespace platform
