#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HostSessionTest.h"
#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/selection/WorldSelectionCell.h"
#include "games/voxel/ui/LoadingScreenController.h"
#include "games/voxel/world/BaseWorldController.h"
#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"

namespace host::testing {

using games::voxel::BaseWorldController;
using games::voxel::LoadingScreenController;
using games::voxel::WorldSelectionCell;

// The voxel games as a host runs them, on the shipped content: the selection screen's worlds, opening
// one as a child does, and touches on the interface and the world, all through the C API.
class VoxelSessionTest : public HostSessionTest {
protected:
    explicit VoxelSessionTest(const std::string& name) : HostSessionTest(name) {}

    static std::vector<WorldSelectionCell*> Cells() {
        platform::GameObject* grid = platform::GameObject::Find("CellAnchor");
        return grid ? grid->GetComponentsInChildren<WorldSelectionCell>() : std::vector<WorldSelectionCell*>{};
    }
    static bool SelectionShown() {
        return Settled() && Loaded("VoxelWorldSelection") && Cells().size() == games::voxel::VoxelContent::Worlds()->worlds.size();
    }
    static WorldSelectionCell* CellOpening(const std::string& scene) {
        for (WorldSelectionCell* cell : Cells()) {
            if (WorldSelectionCell::SceneFor(cell->WorldData().get()) == scene) return cell;
        }
        return nullptr;
    }
    static WorldSelectionCell* CellOf(const std::string& worldId) {
        for (WorldSelectionCell* cell : Cells()) {
            if (cell->WorldData() && cell->WorldData()->WorldId() == worldId) return cell;
        }
        return nullptr;
    }
    static BaseWorldController* Controller() {
        platform::GameObject* object = platform::GameObject::Find("VoxelWorld");
        return object ? object->GetComponent<BaseWorldController>() : nullptr;
    }
    static glm::vec2 OnScreen(const WorldSelectionCell& cell) {
        return platform::RectTransformUtility::WorldToScreenPoint(nullptr, cell.GetTransform().Position());
    }
    // Drags the row of worlds sideways until the cell's middle is on the screen, as a child scrolls.
    void ScrollTo(const WorldSelectionCell& cell) {
        for (int swipe = 0; swipe < 4 && OnScreen(cell).x > 1180.0f; ++swipe) {
            Touch(MINIGAMES_TOUCH_BEGAN, {900.0f, 360.0f});
            Step();
            for (int step = 1; step <= 10; ++step) {
                Touch(MINIGAMES_TOUCH_MOVED, {900.0f - 50.0f * step, 360.0f});
                Step();
            }
            Touch(MINIGAMES_TOUCH_ENDED, {400.0f, 360.0f});
            Step(60);  // the row comes to rest
        }
    }

    // Taps the world's button, then steps until the world is playable: meshed, the cover gone, the back
    // button back. Returns the bar's fill seen on each frame the cover was up.
    std::vector<float> OpenWorld(const std::string& scene) { return OpenWorld(CellOpening(scene), scene); }
    std::vector<float> OpenWorld(WorldSelectionCell* cell, const std::string& scene) {
        std::vector<float> progress;
        if (!cell) {
            ADD_FAILURE() << "no button opens " << scene;
            return progress;
        }
        ScrollTo(*cell);
        Tap(OnScreen(*cell));
        if (!StepUntil([&] { return Loaded(scene.c_str()) && Controller(); })) {
            ADD_FAILURE() << scene << " did not open";
            return progress;
        }
        const platform::Ref<LoadingScreenController> cover =
            platform::GameObject::Find("LoadingScreen")->GetComponent<LoadingScreenController>();
        const bool playable = StepUntil(
            [&] {
                if (cover && cover->GetGameObject().ActiveInHierarchy())
                    progress.push_back(cover->CurrentScale().x / cover->InitialScale().x);
                return Controller()->WorldLoaded() && cover && !cover->GetGameObject().ActiveInHierarchy() && BackButtonVisible();
            },
            60 * 60);
        EXPECT_TRUE(playable) << scene << " did not become playable";
        return progress;
    }
    void BackToTheSelection(const std::string& scene) {
        ASSERT_EQ(minigames_back(library_), 1);
        ASSERT_TRUE(StepUntil([&] { return SelectionShown() && !Loaded(scene.c_str()); })) << "back from " << scene;
    }
    // The screen point nearest the middle of the named picture where it takes a touch (a button takes
    // touches only where its picture is opaque).
    static glm::vec2 ScreenPointOf(const char* name) {
        const platform::GameObject* object = platform::GameObject::Find(name);
        if (!object) {
            ADD_FAILURE() << "no " << name;
            return glm::vec2(0.0f);
        }
        const glm::vec2 middle = platform::RectTransformUtility::WorldToScreenPoint(nullptr, object->GetTransform().Position());
        const auto* picture = object->GetComponent<platform::Image>();
        for (float radius = 0.0f; picture && radius < 80.0f; radius += 4.0f) {
            for (float angle = 0.0f; angle < 6.3f; angle += 0.4f) {
                const glm::vec2 point = middle + radius * glm::vec2(std::cos(angle), std::sin(angle));
                if (picture->Raycast(point)) return point;
            }
        }
        return middle;
    }
    // A finger held at `at` for `frames` frames.
    void Hold(glm::vec2 at, int frames) {
        Touch(MINIGAMES_TOUCH_BEGAN, at);
        for (int frame = 0; frame < frames; ++frame) {
            Touch(MINIGAMES_TOUCH_STATIONARY, at);
            Step();
        }
        Touch(MINIGAMES_TOUCH_ENDED, at);
        Step();
    }
};

}  // namespace host::testing
