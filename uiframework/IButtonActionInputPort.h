#pragma once

#include <functional>

namespace uiframework {

// Holds the one action the on-screen back button runs.
class IButtonActionInputPort {
public:
    virtual ~IButtonActionInputPort() = default;
    virtual void ExecuteAction() = 0;
    virtual void AssignAction(std::function<void()> action) = 0;
};

}  // namespace uiframework
