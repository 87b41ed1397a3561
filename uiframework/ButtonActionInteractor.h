#pragma once

#include <functional>

#include "uiframework/IButtonActionInputPort.h"

namespace uiframework {

// Keeps the back button's one action; a new assignment replaces the old one.
class ButtonActionInteractor : public IButtonActionInputPort {
public:
    // Runs the action when one is set; nothing otherwise.
    void ExecuteAction() override;
    void AssignAction(std::function<void()> action) override;

private:
    std::function<void()> buttonAction_;
};

}  // namespace uiframework
