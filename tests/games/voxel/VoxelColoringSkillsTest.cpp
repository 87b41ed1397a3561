/*
 * Checks how the coloring skills answer taps and long presses on numbered blocks: what gets
 * painted, which sound is heard, where the marker stands and which chunk is meshed again. The
 * fixture builds a small world, the sounds, a palette and the skills, and the tests aim by moving
 * the camera over a block and taking its screen point. That point goes in through the input events
 * or the long press callback, and the skills compare the block's number with the colour chosen in
 * the palette. A tool swing follows a painted block and holds back the next one, so the tests step
 * past it first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "VoxelRendererSupport.h"
#include "VoxelSkillsSupport.h"
#include "games/voxel/character/CharacterTool.h"
#include "games/voxel/character/IBlockListener.h"
#include "games/voxel/character/VoxelColoringFirstPersonCharacterSkills.h"
#include "games/voxel/content/VoxelPrefabs.h"
#include "games/voxel/input/VoxelInputEvents.h"
#include "games/voxel/ui/LongPressFeedBackController.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/ui/ToolView.h"
#include "games/voxel/ui/VoxelWidgetRecipes.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "gamesframework/audio/AudioDataCollection.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/scenedata/TBTag.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace games::voxel::testing {
namespace {

using platform::GameObject;
using LongPressState = CharacterSkills::LongPressState;

// Neither colour is pure or white, so a marker tinted with a drawing colour cannot be confused
// with the plain white one.
const platform::Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
const platform::Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};

// Records changed blocks in order and ignores created and removed ones, because painting replaces
// the type of a block that is already there.
class PaintJournal : public IBlockListener {
public:
    void OnBlockCreated(BlockType /*type*/) override {}
    void OnBlockRemoved(BlockType /*type*/) override {}
    void OnBlockChanged(BlockType type) override { painted.push_back(type); }
    std::vector<BlockType> painted;
};

// A palette whose colour the test sets.
class ChosenPalette : public ToolSelectionController {
public:
    // The empty overrides keep the base class's own start-up from running, so the palette works
    // without a list of entries.
    void Awake() override {}
    void Start() override {}
    // Puts the type into the one view and makes that view current, with no selection event or
    // animation. The view has to be assigned beforehand.
    void Choose(BlockType type) {
        view_->SetBlockType(type);
        currentSelectedToolView_ = view_;
    }
    ToolView* view_ = nullptr;
};

// A drawing of two colours (1 red, 2 blue) in a world of 2 x 2 x 2 chunks with a stone floor and a
// row of blocks on it at z = 4: One, Two, ColorOne and Five (a number without a colour); the
// coloring skills with the hammer, a touch area, the ring, a palette and a listener; the sounds,
// 0.1 s each.
class ColoringSkillsTest : public RendererTest {
protected:
    // Eleven frames are 37 % of a swing, so a whole one takes about 30 frames and 40 leave some
    // room.
    static constexpr int kToolFrames = 40;

    ColoringSkillsTest() {
        engine().Device().screenWidth = 640;
        engine().Device().screenHeight = 480;
        VoxelPrefabs::Register(engine());
        auto drawing = std::make_shared<VoxelColoringColorNumberData>();
        drawing->_blockBaseListAsset = blockList;
        drawing->_characterToolAsset = VoxelPrefabs::kHammer;
        drawing->_colorNumberConfiguration = {{1, kRed}, {2, kBlue}};
        BaseWorldController::SetWorldData(drawing);

        world = AirWorld({2, 2, 2}, Block::MaxLight);
        // The upper corner is exclusive: the floor is one block thick and covers x and z from 0 to
        // 15, the full width of two chunks of 8.
        Fill(*world, {0, 0, 0}, {16, 1, 16}, BlockType::Stone, Block::MinLight);
        const BlockType row[] = {BlockType::One, BlockType::Two, BlockType::ColorOne, BlockType::Five};
        // The blocks land at x = 2, 4, 6 and 8 with air between them, so a tap on one top face
        // cannot touch a neighbour. The last one already lies in the second chunk along x.
        for (int i = 0; i < 4; ++i) world->SetTypeAt(2 + 2 * i, 1, 4, row[i]);
        // Placing blocks marks chunks for meshing. Doing that work now means that a chunk found
        // dirty later was changed by a test.
        MeshEveryChunk(*world);

        GameObject& audioObject = GameObject::Create("Audio");
        audio = &audioObject.AddComponent<gamesframework::AudioManager>();
        GameObject& soundTable = GameObject::Create("Sounds");
        // The object stays inactive until the list is filled and the manager is handed over, so
        // the component does not wake without them.
        soundTable.SetActive(false);
        auto& sounds = soundTable.AddComponent<gamesframework::AudioDataCollection>();
        // 800 samples at 8000 per second give the 0.1 s. Both ids share the clip, since the checks
        // ask for a sound by its id.
        auto clip = std::make_shared<platform::AudioClip>("beep", 1, 8000, std::vector<float>(800, 0.0f));
        for (const char* id :
             {VoxelColoringFirstPersonCharacterSkills::kChangeBlockSound, VoxelColoringFirstPersonCharacterSkills::kWrongColorSound}) {
            sounds.Sounds.push_back({id, clip});
        }
        sounds.Construct(*audio);
        soundTable.SetActive(true);

        const SkillsParts parts = MakeSkillsParts();
        camera = parts.camera;
        ring = parts.ring;
        events = parts.events;
        palette = &GameObject::Create("Palette").AddComponent<ChosenPalette>();
        GameObject& entry = GameObject::Create("Entry");
        // The entry remains inactive, as its view merely carries the chosen block type.
        entry.SetActive(false);
        palette->view_ = &entry.AddComponent<ToolView>();
        palette->Choose(BlockType::ColorOne);

        skills = &GameObject::Create("Player").AddComponent<VoxelColoringFirstPersonCharacterSkills>();
        // The skills get their services, then the world, the parts and the palette, and then the
        // listener, all before the first frame runs.
        skills->Construct(recording.logger, *audio);
        Equip(*skills, *world, parts, *palette);
        skills->RegisterBlockListener(journal);
        Step();
    }

    // The screen point of the top face of the block at (x, 1, 4), seen from above.
    glm::vec2 TopOf(int x) {
        const glm::vec3 target(static_cast<float>(x) + 0.5f, 2.0f, 4.5f);
        platform::Transform& transform = camera->GetTransform();
        transform.SetPosition(target + glm::vec3(0.0f, 3.0f, -1.0f));
        transform.LookAt(target, glm::vec3(0.0f, 1.0f, 0.0f));
        return glm::vec2(camera->WorldToScreenPoint(target));
    }
    // The screen point of the floor's top at (x, 0, 4), seen from above.
    glm::vec2 FloorAt(int x) {
        // The floor fills y from 0 to 1, so its top lies one unit below that of the row.
        const glm::vec3 target(static_cast<float>(x) + 0.5f, 1.0f, 4.5f);
        platform::Transform& transform = camera->GetTransform();
        transform.SetPosition(target + glm::vec3(0.0f, 3.0f, -1.0f));
        transform.LookAt(target, glm::vec3(0.0f, 1.0f, 0.0f));
        return glm::vec2(camera->WorldToScreenPoint(target));
    }
    BlockType TypeAt(int x) { return (*world)(x, 1, 4).Type(); }
    // The marker is hidden by an alpha of zero, so its colour also tells whether it is visible.
    platform::Color Marker() const { return skills->FaceMarkerMaterial()->GetColor(CharacterSkills::kMarkerColor); }
    glm::vec3 MarkerPosition() const { return skills->_faceMarker->GetTransform().Position(); }

    std::unique_ptr<World> world;
    gamesframework::AudioManager* audio = nullptr;
    platform::Camera* camera = nullptr;
    LongPressFeedBackController* ring = nullptr;
    VoxelInputEvents* events = nullptr;
    ChosenPalette* palette = nullptr;
    VoxelColoringFirstPersonCharacterSkills* skills = nullptr;
    PaintJournal journal;
};

struct PaintCase {
    const char* name;
    std::optional<int> x;                   // of the block in the row tapped; none: the floor at x = 12
    BlockType colour;                       // chosen in the palette
    bool longPress;                         // painted by a detected hold instead of a tap
    BlockType after;                        // the tapped block's type afterwards
    const char* sound;                      // heard, or null
    std::optional<platform::Color> marker;  // the marker's colour on the block; none: hidden
};

TEST_F(ColoringSkillsTest, PaintsTheRightColourAnswersAWrongOneAndIgnoresTheRest) {
    const platform::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // The cases share one world and their order matters: the block at x = 4 has to remain Two
    // through both wrong attempts before ColorTwo paints it.
    const std::vector<PaintCase> cases = {
        {"right colour", 2, BlockType::ColorOne, false, BlockType::ColorOne, "change_block", white},
        {"wrong colour", 4, BlockType::ColorOne, false, BlockType::Two, "wrong_color", kBlue},
        {"wrong colour during a long press", 4, BlockType::ColorOne, true, BlockType::Two, nullptr, kBlue},
        {"right colour during a long press", 4, BlockType::ColorTwo, true, BlockType::ColorTwo, "change_block", white},
        {"an already painted block", 6, BlockType::ColorOne, false, BlockType::ColorOne, nullptr, std::nullopt},
        // The drawing has no colour for it: never right, and the marker stays white.
        {"a number without a colour", 8, BlockType::ColorOne, false, BlockType::Five, "wrong_color", white},
        {"the floor", std::nullopt, BlockType::ColorOne, false, BlockType::Stone, nullptr, std::nullopt},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this wait the swing from the previous case would block the paint, and its sound
        // could still be heard.
        Step(kToolFrames);  // the tool's swing and the last sound (0.1 s) are over
        journal.painted.clear();
        palette->Choose(c.colour);
        const glm::vec2 point = c.x ? TopOf(*c.x) : FloorAt(12);
        if (c.longPress) {
            skills->LongPressCallback(LongPressState::Begin, point);
            // The paint happens within this sequence, and the journal may hold just one entry
            // afterwards, so the later Hold must not paint a second time.
            skills->LongPressCallback(LongPressState::Detected, point);
            EXPECT_TRUE(skills->IsLongPress());
            skills->LongPressCallback(LongPressState::Hold, point);
            skills->LongPressCallback(LongPressState::End, point);
            EXPECT_FALSE(skills->IsLongPress());
        } else {
            events->OnTap.Invoke(point);
        }
        EXPECT_EQ(c.x ? TypeAt(*c.x) : (*world)(12, 0, 4).Type(), c.after);
        // The change sound and the listener call go together, so the expected journal follows from
        // the expected sound: one entry with the new type, or none.
        const bool painted = c.sound != nullptr && std::string(c.sound) == VoxelColoringFirstPersonCharacterSkills::kChangeBlockSound;
        EXPECT_EQ(journal.painted, painted ? std::vector<BlockType>{c.after} : std::vector<BlockType>{});
        for (const char* id :
             {VoxelColoringFirstPersonCharacterSkills::kChangeBlockSound, VoxelColoringFirstPersonCharacterSkills::kWrongColorSound}) {
            // Both ids are checked each time, so a wrong colour that also played the change sound
            // would be noticed.
            EXPECT_EQ(audio->SoundPlaying(id), c.sound != nullptr && std::string(c.sound) == id) << id;
        }
        if (c.marker) {
            EXPECT_EQ(Marker(), *c.marker);
            // The marker sits at the centre of the block and not on the tapped face: for x = 4
            // that is (4.5, 1.5, 4.5).
            EXPECT_EQ(MarkerPosition(), glm::vec3(static_cast<float>(*c.x) + 0.5f, 1.5f, 4.5f));
        } else {
            // Hiding the marker also puts it back at the origin, so no old position is left
            // behind.
            EXPECT_EQ(Marker().a, 0.0f);
            EXPECT_EQ(MarkerPosition(), glm::vec3(0.0f));
        }
    }
}

TEST_F(ColoringSkillsTest, ATapOnTheSkyHidesTheMarker) {
    events->OnTap.Invoke(TopOf(2));
    // The marker has to be visible first, or the checks at the end would hold even if the second
    // tap did nothing.
    ASSERT_EQ(Marker().a, 1.0f);
    Step(kToolFrames);
    camera->GetTransform().SetPosition({4.0f, 3.0f, 4.0f});
    // The camera looks almost straight up, so z serves as the up vector; the y axis would be
    // nearly parallel to the view. Nothing stands above the row, so the ray meets no block.
    camera->GetTransform().LookAt({4.0f, 9.0f, 5.0f}, {0.0f, 0.0f, 1.0f});
    events->OnTap.Invoke(glm::vec2(camera->WorldToScreenPoint({4.0f, 9.0f, 5.0f})));
    EXPECT_EQ(Marker().a, 0.0f);
    EXPECT_EQ(MarkerPosition(), glm::vec3(0.0f));
}

TEST_F(ColoringSkillsTest, OnlyThePaintedBlocksChunkIsMeshedAgain) {
    Step(kToolFrames);
    // The block at (2, 1, 4) lies inside chunk (0, 0, 0) and away from its borders along x and z.
    // The other seven chunks must therefore stay as they were.
    events->OnTap.Invoke(TopOf(2));
    EXPECT_EQ(DirtyChunks(*world), (std::vector<Vector3i>{{0, 0, 0}}));
}

TEST_F(ColoringSkillsTest, ATapInTheFirstPartOfTheToolsSwingPaintsNothingAndADragHighlightsNothing) {
    Step(kToolFrames);
    events->OnTap.Invoke(TopOf(2));
    ASSERT_EQ(TypeAt(2), BlockType::ColorOne);
    Step(11);  // 37 % of the swing
    // ColorTwo is the right colour for the block at x = 4, so a refusal can come only from the
    // swing.
    palette->Choose(BlockType::ColorTwo);
    events->OnTap.Invoke(TopOf(4));
    EXPECT_EQ(TypeAt(4), BlockType::Two);
    // Fifteen frames are about half of the swing, past the 40 % at which the tool is ready again,
    // and the same tap now paints.
    Step(4);
    events->OnTap.Invoke(TopOf(4));
    EXPECT_EQ(TypeAt(4), BlockType::ColorTwo);

    // TopOf turns the camera to the block at x = 6, but a drag must not take the marker along.
    events->OnDragEvent.Invoke(TopOf(6));
    EXPECT_EQ(MarkerPosition(), glm::vec3(4.5f, 1.5f, 4.5f)) << "still on the block painted last";
}

TEST_F(ColoringSkillsTest, TheRingIsFullWhenTheToolReachesFortyPercent) {
    Step(kToolFrames);
    const glm::vec2 point = TopOf(2);
    events->OnTap.Invoke(point);
    // Six of about 30 frames bring the swing to roughly 0.2, so the ring should stand near 0.2 /
    // 0.4 = 0.5.
    Step(6);
    skills->LongPressCallback(LongPressState::Begin, point);
    skills->LongPressCallback(LongPressState::Hold, point);
    // No frame passes after the Hold, so this is the same progress that the ring was scaled with.
    // The assertion below keeps it under 0.4, where the ring is not yet full and the division
    // applies.
    const float progress = skills->_tool->AnimationProgress();
    ASSERT_LT(progress, 0.4f);
    EXPECT_NEAR(ring->_innerCircleImage->GetTransform().LocalScale().x, progress / 0.4f, 1e-5f);
}

}  // namespace
}  // namespace games::voxel::testing
