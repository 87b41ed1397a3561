#pragma once

namespace platform {

// What every event of the event system carries: whether a handler has used it up.
class BaseEventData {
public:
    virtual ~BaseEventData() = default;

    void Use() { used_ = true; }
    bool Used() const { return used_; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace platform
