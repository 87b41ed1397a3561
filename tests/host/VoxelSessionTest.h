#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "HostSessionTest.h"
#include "games/voxel/content/VoxelContent.h"
#include "games/voxel/content/VoxelWorldList.h"
#include "games/voxel/meshing/ChunkObject.h"
#include "games/voxel/selection/WorldSelectionCell.h"
#include "games/voxel/ui/LoadingScreenController.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/World.h"
#include "gamesframework/shell/BackButtonPresenter.h"
#include "host/MiniGames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"

namespace host::testing {

using games::voxel::BaseWorldController;
using games::voxel::BlockType;
using games::voxel::ChunkObject;
using games::voxel::LoadingScreenController;
using games::voxel::World;
using games::voxel::WorldSelectionCell;

// The voxel games as a host runs them, on the shipped content: touches go in through the C API.
class VoxelSessionTest : public host::testing::HostSessionTest {
protected:
    explicit VoxelSessionTest(const std::string& name) : HostSessionTest(name) {}

    static std::vector<WorldSelectionCell*> Cells() {
        platform::GameObject* grid = platform::GameObject::Find("CellAnchor");
        return grid ? grid->GetComponentsInChildren<WorldSelectionCell>() : std::vector<WorldSelectionCell*>{};
    }
    // A button for every shipped world.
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
    static bool BackButtonVisible() {
        return platform::GameObject::Find("BackButton")->GetComponentInParent<gamesframework::BackButtonPresenter>()->IsVisible();
    }
    static int Count(const World& world, BlockType type) {
        const auto bytes = world.WorldInBytes();
        int count = 0;
        for (size_t i = 0; i < bytes.size(); i += World::SizeOfBlockInBytes) count += bytes[i] == static_cast<uint8_t>(type);
        return count;
    }

    static glm::vec2 OnScreen(const WorldSelectionCell& cell) {
        return platform::RectTransformUtility::WorldToScreenPoint(nullptr, cell.GetTransform().Position());
    }
    // Drags the row of worlds sideways until the cell's middle is on the screen, as a child scrolls.
    void ScrollTo(const WorldSelectionCell& cell) {
        for (int swipe = 0; swipe < 6 && (OnScreen(cell).x > 1180.0f || OnScreen(cell).x < 100.0f); ++swipe) {
            // Towards the middle, by as much as the cell is away from it.
            const float travel = std::clamp(OnScreen(cell).x - 640.0f, -500.0f, 500.0f);
            const glm::vec2 from{640.0f + travel * 0.5f, 360.0f};
            Touch(MINIGAMES_TOUCH_BEGAN, from);
            Step();
            for (int step = 1; step <= 10; ++step) {
                Touch(MINIGAMES_TOUCH_MOVED, from - glm::vec2(travel * step / 10.0f, 0.0f));
                Step();
            }
            // Held still before the lift, so the row does not glide on.
            for (int still = 0; still < 10; ++still) {
                Touch(MINIGAMES_TOUCH_STATIONARY, from - glm::vec2(travel, 0.0f));
                Step();
            }
            Touch(MINIGAMES_TOUCH_ENDED, from - glm::vec2(travel, 0.0f));
            Step(60);  // the row comes to rest
        }
    }

    // Taps the world's button, then steps until the world is playable: meshed, the cover gone, the back
    // button back. Returns the bar's fill seen on each frame the cover was up.
    std::vector<float> OpenWorld(const std::string& scene) { return OpenWorld(CellOpening(scene), scene); }
    // The same for the world of the cell.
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
    void ExpectMeshed(const World& world) {
        const std::vector<ChunkObject*> chunks = platform::GameObject::Find("VoxelWorld")->GetComponentsInChildren<ChunkObject>();
        const auto counts = world.ChunkCounts();
        EXPECT_EQ(chunks.size(), static_cast<size_t>(counts.x * counts.y * counts.z)) << "one chunk object per chunk";
        EXPECT_TRUE(std::any_of(chunks.begin(), chunks.end(), [](ChunkObject* chunk) { return chunk->ChunkMesh().VertexCount() > 0; }));
    }
    static void ExpectProgressed(const std::vector<float>& progress) {
        ASSERT_FALSE(progress.empty());
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "the bar only grows";
        EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float fill) { return fill > 0.0f && fill < 1.0f; }))
            << "the bar moved through the meshing";
        EXPECT_FLOAT_EQ(progress.back(), 1.0f) << "full as the cover fades";
    }
    void BackToTheSelection(const std::string& scene) {
        ASSERT_EQ(minigames_back(library_), 1);
        ASSERT_TRUE(StepUntil([&] { return SelectionShown() && !Loaded(scene.c_str()); })) << "back from " << scene;
    }
    // The cells open to the air in `before` that hold a block in `after`, with its type. (The sky's markers,
    // Air and Height, move as blocks come and go.)
    static std::map<size_t, uint8_t> Built(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
        const auto open = [](uint8_t type) {
            return type == static_cast<uint8_t>(BlockType::Air) || type == static_cast<uint8_t>(BlockType::Height);
        };
        std::map<size_t, uint8_t> built;
        for (size_t i = 0; i < std::min(before.size(), after.size()); i += World::SizeOfBlockInBytes) {
            if (open(before[i]) && !open(after[i])) built[i] = after[i];
        }
        return built;
    }
    static std::vector<uint8_t> Bytes(const World& world) { return {world.WorldInBytes().begin(), world.WorldInBytes().end()}; }
    // The screen point nearest the middle of the named picture where it takes a touch (a button takes
    // touches only where its picture is opaque).
    static glm::vec2 ScreenPointOf(const char* name) {
        const platform::GameObject* object = platform::GameObject::Find(name);
        if (!object) {
            ADD_FAILURE() << "no " << name;
            return glm::vec2(0.0f);
        }
        return ScreenPointOf(*object);
    }
    static glm::vec2 ScreenPointOf(const platform::GameObject& object) {
        const glm::vec2 middle = platform::RectTransformUtility::WorldToScreenPoint(nullptr, object.GetTransform().Position());
        const auto* picture = object.GetComponent<platform::Image>();
        for (float radius = 0.0f; picture && radius < 80.0f; radius += 4.0f) {
            for (float angle = 0.0f; angle < 6.3f; angle += 0.4f) {
                const glm::vec2 point = middle + radius * glm::vec2(std::cos(angle), std::sin(angle));
                if (picture->Raycast(point)) return point;
            }
        }
        return middle;
    }
    static glm::vec3 PlayerPosition() { return platform::GameObject::Find("Player")->GetTransform().Position(); }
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
    // A finger on the stick, pushed up by `reach` pixels and held for `frames` frames.
    void PushStick(float reach, int frames) {
        const glm::vec2 centre = ScreenPointOf("Joystick");
        Touch(MINIGAMES_TOUCH_BEGAN, centre);
        Step();
        for (int frame = 0; frame < frames; ++frame) {
            Touch(MINIGAMES_TOUCH_MOVED, centre + glm::vec2(0.0f, reach * std::min(1.0f, (frame + 1) / 5.0f)));
            Step();
        }
        Touch(MINIGAMES_TOUCH_ENDED, centre + glm::vec2(0.0f, reach));
        Step();
    }

    bool Saved(const std::string& worldId) const { return std::filesystem::exists(folder_ / "Games" / "VovivOruz" / (worldId + ".dat")); }
};

}  // namespace host::testing
