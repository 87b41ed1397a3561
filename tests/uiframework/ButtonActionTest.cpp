/*
 * Checks how a button press reaches an action that other code has assigned. The action is handed
 * to an input port in the application container, and a controller beside the button runs it on
 * each press. The first test uses the interactor alone; the second goes through the installer, a
 * prefab and a real button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "support/EngineTest.h"
#include "uiframework/ButtonActionController.h"
#include "uiframework/ButtonActionInstaller.h"
#include "uiframework/ButtonActionInteractor.h"

namespace uiframework {
namespace {

TEST(ShellButtonActionInteractor, RunsOnlyTheLastAssignedAction) {
    ButtonActionInteractor interactor;
    EXPECT_NO_THROW(interactor.ExecuteAction()) << "nothing assigned yet";
    std::vector<std::string> ran;
    interactor.AssignAction([&] { ran.push_back("first"); });
    interactor.AssignAction([&] { ran.push_back("second"); });
    interactor.ExecuteAction();
    EXPECT_EQ(ran, std::vector<std::string>{"second"});
}

class ShellButtonActionTest : public platform::testing::EngineTest {
protected:
    ShellButtonActionTest() {
        engine().ApplicationContainer().Install<ButtonActionInstaller>();
        engine().Prefabs().Register("Back", [](platform::GameObject& root) {
            root.AddComponent<platform::Button>();
            root.AddComponent<ButtonActionController>();
        });
    }
    platform::Container& container() { return engine().ApplicationContainer(); }
};

TEST_F(ShellButtonActionTest, APressOfTheButtonRunsThePortsActionUntilTheControllerIsGone) {
    int runs = 0;
    // Assigned through the port before the button exists, so the controller must find the same
    // shared interactor when it is created.
    container().Resolve<IButtonActionInputPort>().AssignAction([&] { ++runs; });
    platform::GameObject& back = container().InstantiatePrefab("Back", nullptr);
    auto& button = *back.GetComponent<platform::Button>();

    button.Press();
    EXPECT_EQ(runs, 1);
    // Only the controller is destroyed, so the reference to the button stays valid. The second
    // press shows that the controller took its listener away with it.
    platform::Object::DestroyImmediate(back.GetComponent<ButtonActionController>());
    button.Press();
    EXPECT_EQ(runs, 1) << "the button outlived its controller";
}

}  // namespace
}  // namespace uiframework
