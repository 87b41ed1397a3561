/*
 * Checks two runtime helpers: re-parenting a transform without changing its local scale, and a
 * sound manager that plays effects on a fixed pool of channels. The sound tests share a fixture
 * that builds the manager on its own object and sets the effect volume to half, so what they hear
 * on a channel depends on that setting. They start effects through the manager, then inspect the
 * audio sources it hands back to see which channel was used, at what volume and with which clip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "games/voxel/runtime/SoundManager.h"
#include "games/voxel/runtime/TransformUtils.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "support/EngineTest.h"

namespace games::voxel {
namespace {

using VoxelUtilities = platform::testing::EngineTest;

TEST_F(VoxelUtilities, ReparentingKeepsTheLocalScale) {
    platform::GameObject& parent = platform::GameObject::Create("Parent");
    parent.GetTransform().SetLocalScale(glm::vec3(4.0f));
    parent.GetTransform().SetPosition(glm::vec3(10, 0, 0));
    platform::GameObject& child = platform::GameObject::Create("Child");
    child.GetTransform().SetLocalScale(glm::vec3(2.0f, 3.0f, 1.0f));
    child.GetTransform().SetPosition(glm::vec3(14, 0, 0));
    // The parent sits at x = 10 with scale 4, so holding x = 14 means a local offset of (14 - 10)
    // / 4 = 1. The local scale stays (2, 3, 1), which makes the child four times larger in the
    // world.
    TransformUtils::SetParentAndKeepScale(child.GetTransform(), parent.GetTransform());
    EXPECT_EQ(child.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(child.GetTransform().LocalScale(), glm::vec3(2.0f, 3.0f, 1.0f));
    EXPECT_EQ(child.GetTransform().Position(), glm::vec3(14, 0, 0));
}

class VoxelSound : public platform::testing::EngineTest {
protected:
    VoxelSound() {
        platform::GameObject& object = platform::GameObject::Create("Sounds");
        // Serialized fields are set before the object wakes.
        object.SetActive(false);
        sounds = &object.AddComponent<SoundManager>();
        sounds->_sfxVolume = 0.5f;
        object.SetActive(true);
    }
    static std::shared_ptr<platform::AudioClip> Clip(const char* name) {
        // Long enough that the single frames stepped between effects end no clip, so a sixth
        // request finds all five channels busy.
        return platform::AudioClip::Create(name, 44100 * 10, 1, 44100);  // ten seconds
    }
    SoundManager* sounds = nullptr;
};

TEST_F(VoxelSound, FiveChannelsAtTheEffectVolume) {
    EXPECT_EQ(SoundManager::Instance(), sounds);
    ASSERT_EQ(sounds->Channels().size(), 5u);
    platform::AudioSource* channel = sounds->PlaySoundEffect(Clip("splash"), 0.5f);
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->IsPlaying());
    EXPECT_FALSE(channel->loop);
    // The requested volume is scaled by the effect volume: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(channel->Volume(), 0.25f);
}

TEST_F(VoxelSound, ASixthEffectTakesTheChannelThatStartedFirst) {
    std::vector<platform::AudioSource*> used;
    for (int i = 0; i < 5; ++i) {
        used.push_back(sounds->PlaySoundEffect(Clip("effect"), 1.0f));
        // A frame between requests gives the channels different start times, which makes "started
        // first" unambiguous.
        Step();
    }
    for (int i = 1; i < 5; ++i) EXPECT_NE(used[i], used[i - 1]);
    const auto last = Clip("last");
    EXPECT_EQ(sounds->PlaySoundEffect(last, 1.0f), used[0]);
    EXPECT_EQ(used[0]->Clip(), last);
    // Then the next oldest.
    EXPECT_EQ(sounds->PlaySoundEffect(Clip("again"), 1.0f), used[1]);

    // A channel of a higher priority value is passed over even when it started first.
    used[2]->priority = 200;
    // Channels 0 and 1 were just restarted, so channel 2 is now the oldest; its raised priority
    // value hands the turn to channel 3.
    EXPECT_EQ(sounds->PlaySoundEffect(Clip("more"), 1.0f), used[3]);
}

TEST_F(VoxelSound, NothingPlaysWithEffectsOffOrWithoutAClip) {
    EXPECT_EQ(sounds->PlaySoundEffect(nullptr, 1.0f), nullptr);
    sounds->_enableSFX = false;
    EXPECT_EQ(sounds->PlaySoundEffect(Clip("off"), 1.0f), nullptr);
    for (const auto& channel : sounds->Channels()) EXPECT_FALSE(channel->IsPlaying());
}

TEST_F(VoxelSound, StoppingByClipOrAll) {
    const auto splash = Clip("splash");
    platform::AudioSource* a = sounds->PlaySoundEffect(splash, 1.0f);
    platform::AudioSource* b = sounds->PlaySoundEffect(Clip("other"), 1.0f);
    sounds->StopSFX(splash);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    sounds->StopAllSFX();
    EXPECT_FALSE(b->IsPlaying());
    // Stopping everything also detaches the clip from the channel.
    EXPECT_EQ(b->Clip(), nullptr);
}

}  // namespace
}  // namespace games::voxel
